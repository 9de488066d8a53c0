// The input-script reader: any text is either a timeline in order or one refusal naming the file
// and line; and the same bytes fed through a pipe in pieces, as a stream arrives, give the same
// answer, whatever the pieces' size.
#include "platform/host/script.h"

#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/harness.h"
#include "tests/support/pipe_writer.h"

namespace {

bool SameCommand(const host::ScriptCommand& a, const host::ScriptCommand& b) {
    return a.due_ms == b.due_ms && a.line == b.line && a.kind == b.kind && a.ch == b.ch &&
           a.dx == b.dx && a.dy == b.dy && a.button == b.button &&
           std::memcmp(&a.sixaxis, &b.sixaxis, sizeof a.sixaxis) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    host::Script script;
    std::string error;
    const bool parsed = host::parse_script(text, "in.txt", script, error);

    host::Script streamed;
    std::string stream_error;
    const std::size_t piece = 1 + (size > 0 ? data[size / 2] % 97 : 0);
    {
        support::PipeWriter pipe(text, piece);
        FUZZ_CHECK(pipe.read_fd() >= 0);
        FUZZ_CHECK(host::read_script(pipe.read_fd(), "in.txt", streamed, stream_error) == parsed);
    }
    FUZZ_CHECK(stream_error == error);

    if (!parsed) {
        FUZZ_CHECK(error.rfind("in.txt:", 0) == 0);
        FUZZ_CHECK(error.find('\n') == std::string::npos);
        return 0;
    }
    FUZZ_CHECK(error.empty());
    FUZZ_CHECK(streamed.end_ms == script.end_ms);
    FUZZ_CHECK(streamed.commands.size() == script.commands.size());
    std::uint64_t last = 0;
    for (std::size_t i = 0; i < script.commands.size(); ++i) {
        const host::ScriptCommand& c = script.commands[i];
        FUZZ_CHECK(c.due_ms >= last && c.due_ms <= script.end_ms);
        FUZZ_CHECK(c.line >= 1);
        FUZZ_CHECK(SameCommand(c, streamed.commands[i]));
        last = c.due_ms;
    }
    return 0;
}
