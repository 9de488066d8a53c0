// Input scripts: one command a line, read before the program starts and replayed by the clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace host {

enum class CommandKind { move, press, release, key, sixaxis };

// One command of a script, already placed on the timeline: it takes effect at due_ms.
struct ScriptCommand {
    CommandKind kind = CommandKind::key;
    std::uint64_t due_ms = 0;
    int line = 0;        // line in the script; 0 for the final key of a headless run
    int dx = 0, dy = 0;  // move
    pc::MouseButton button = pc::MouseButton::left;  // press, release
    int ch = ' ';                                    // key
    pc::SixAxisEvent sixaxis{};                      // 6dof
};

struct Script {
    std::vector<ScriptCommand> commands;  // in the order they take effect
    std::uint64_t end_ms = 0;             // the time when the last wait has passed
};

// Parses a script's text. On failure returns false with error set to "LINE: what is wrong"
// prefixed by file_name ("s.txt:3: ...").
[[nodiscard]] bool parse_script(std::string_view text, const std::string& file_name, Script& out,
                                std::string& error);

// Reads and parses the file; a file that cannot be read is an error naming it.
[[nodiscard]] bool load_script(const std::string& path, Script& out, std::string& error);

}  // namespace host
