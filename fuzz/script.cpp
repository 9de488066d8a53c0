// The input-script parser: any text is either a timeline in order or one refusal naming the file
// and line.
#include "platform/host/script.h"

#include <string>
#include <string_view>

#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    host::Script script;
    std::string error;
    if (!host::parse_script(text, "in.txt", script, error)) {
        FUZZ_CHECK(error.rfind("in.txt:", 0) == 0);
        FUZZ_CHECK(error.find('\n') == std::string::npos);
        return 0;
    }
    FUZZ_CHECK(error.empty());
    std::uint64_t last = 0;
    for (const host::ScriptCommand& c : script.commands) {
        FUZZ_CHECK(c.due_ms >= last && c.due_ms <= script.end_ms);
        FUZZ_CHECK(c.line >= 1);
        last = c.due_ms;
    }
    return 0;
}
