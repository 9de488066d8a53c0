// Input scripts: one command a line, read before the program starts and replayed by the clock.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/machine.h"

namespace host {

enum class CommandKind : std::uint8_t { move, press, release, key, sixaxis };

// One command of a script, already placed on the timeline: it takes effect at due_ms. Kept small
// (40 bytes): a long script is held whole until it has been replayed.
struct ScriptCommand {
    std::uint64_t due_ms = 0;
    std::int32_t line = 0;  // line in the script; 0 for the final key of a headless run
    CommandKind kind = CommandKind::key;
    std::uint8_t ch = ' ';                           // key
    std::int16_t dx = 0, dy = 0;                     // move
    pc::MouseButton button = pc::MouseButton::left;  // press, release
    pc::SixAxisEvent sixaxis{};                      // 6dof
};

struct Script {
    // In the order they take effect; a deque grows without copying what it holds.
    std::deque<ScriptCommand> commands;
    std::uint64_t end_ms = 0;  // the time when the last wait has passed
};

// What a script may hold: a line longer than this, or one with a NUL byte in it, is not a text
// line; more commands than this are refused rather than filling the memory.
inline constexpr std::size_t kScriptLineLimit = 4096;
inline constexpr std::size_t kScriptCommandLimit = 20'000'000;

// Takes a script's bytes in pieces of any size, as they arrive, and parses each line once it is
// complete; only the start of a line whose end has not come yet is kept. The same bytes give the
// same answer however they are cut.
class ScriptReader {
  public:
    explicit ScriptReader(std::string file_name) : file_name_(std::move(file_name)) {}

    // False once a line was refused; error() says why ("s.txt:3: ...").
    [[nodiscard]] bool feed(std::string_view bytes);
    // The end of the input: its last line may lack a line break.
    [[nodiscard]] bool finish();

    Script& script() { return script_; }
    const std::string& error() const { return error_; }

  private:
    bool refuse(const std::string& why);
    bool take_line(std::string_view line);

    std::string file_name_;
    Script script_;
    std::string error_;
    std::string partial_;                  // the start of a line whose end has not come
    std::vector<std::string_view> words_;  // of the line being parsed
    std::int32_t line_no_ = 0;             // lines taken so far
};

// Parses a script's text. On failure returns false with error set to "LINE: what is wrong"
// prefixed by file_name ("s.txt:3: ..."). No run calls it (a run reads its script as it comes):
// it is defined apart, in platform/uncalled/script.cpp.
[[nodiscard]] bool parse_script(std::string_view text, const std::string& file_name, Script& out,
                                std::string& error);

// Reads and parses a script from the file descriptor fd (a file, a pipe) as it arrives, in
// memory bounded by the commands it holds: a stream that is not text is refused at its first
// line. The same answers as parse_script for the same bytes.
[[nodiscard]] bool read_script(int fd, const std::string& file_name, Script& out,
                               std::string& error);

// Opens and reads the file; a file that cannot be read is an error naming it.
[[nodiscard]] bool load_script(const std::string& path, Script& out, std::string& error);

}  // namespace host
