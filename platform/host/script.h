// Input scripts: one command a line, read before the program starts and replayed by the clock.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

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

// Parses a script's text. On failure returns false with error set to "LINE: what is wrong"
// prefixed by file_name ("s.txt:3: ...").
bool parse_script(std::string_view text, const std::string& file_name, Script& out,
                  std::string& error);

// Reads and parses a script from the file descriptor fd (a file, a pipe) as it arrives, in
// memory bounded by the commands it holds: a stream that is not text is refused at its first
// line. The same answers as parse_script for the same bytes.
bool read_script(int fd, const std::string& file_name, Script& out, std::string& error);

// Opens and reads the file; a file that cannot be read is an error naming it.
bool load_script(const std::string& path, Script& out, std::string& error);

}  // namespace host
