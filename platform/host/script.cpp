// Input script parser: turns the text into commands on a timeline of milliseconds.
#include "platform/host/script.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {
namespace {

// A script's lines are split at spaces and tabs; a trailing carriage return is tolerated so
// that scripts written on other systems read the same.
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool parse_integer(std::string_view word, long long low, long long high, long long& value) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && first != last && value >= low && value <= high;
}

bool parse_button(std::string_view word, pc::MouseButton& button) {
    if (word == "left") {
        button = pc::MouseButton::left;
        return true;
    }
    if (word == "right") {
        button = pc::MouseButton::right;
        return true;
    }
    return false;
}

// Parses one line that holds a command; returns the complaint, or an empty string when the line
// is good. A wait only moves the timeline and adds no command.
std::string parse_command(const std::vector<std::string_view>& w, Script& script, int line_no) {
    const std::string_view name = w[0];
    ScriptCommand c;
    c.line = line_no;
    c.due_ms = script.end_ms;
    const std::size_t args = w.size() - 1;
    long long v = 0;
    if (name == "wait") {
        // A day is far beyond any sensible script and keeps the timeline far from overflow.
        if (args != 1 || !parse_integer(w[1], 0, 86'400'000, v))
            return "wait needs one whole number of milliseconds from 0 to 86400000";
        script.end_ms += static_cast<std::uint64_t>(v);
        return {};
    }
    if (name == "move") {
        long long dy = 0;
        if (args != 2 || !parse_integer(w[1], -32768, 32767, v) ||
            !parse_integer(w[2], -32768, 32767, dy))
            return "move needs two whole numbers of mickeys DX DY, each from -32768 to 32767";
        c.kind = CommandKind::move;
        c.dx = static_cast<int>(v);
        c.dy = static_cast<int>(dy);
    } else if (name == "press" || name == "release") {
        if (args != 1 || !parse_button(w[1], c.button))
            return std::string(name) + " needs a button: left or right";
        c.kind = name == "press" ? CommandKind::press : CommandKind::release;
    } else if (name == "key") {
        if (args > 1 || (args == 1 && w[1].size() != 1)) return "key takes at most one character";
        c.kind = CommandKind::key;
        c.ch = args == 1 ? static_cast<unsigned char>(w[1][0]) : ' ';
    } else if (name == "6dof") {
        if (args != 7) return "6dof needs seven numbers: X Y Z RX RY RZ BUTTONS";
        std::int16_t* axes[6] = {&c.sixaxis.x,  &c.sixaxis.y,  &c.sixaxis.z,
                                 &c.sixaxis.rx, &c.sixaxis.ry, &c.sixaxis.rz};
        for (int i = 0; i < 6; ++i) {
            if (!parse_integer(w[1 + i], -32768, 32767, v))
                return "6dof axis " + std::to_string(i + 1) +
                       " must be a whole number from -32768 to 32767";
            *axes[i] = static_cast<std::int16_t>(v);
        }
        if (!parse_integer(w[7], 0, 65535, v))
            return "6dof BUTTONS must be a whole number from 0 to 65535";
        c.kind = CommandKind::sixaxis;
        c.sixaxis.buttons = static_cast<std::uint16_t>(v);
    } else {
        return "unknown command '" + std::string(name) + "'";
    }
    script.commands.push_back(c);
    return {};
}

}  // namespace

bool parse_script(std::string_view text, const std::string& file_name, Script& out,
                  std::string& error) {
    Script script;
    int line_no = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        if (line.find('\0') != std::string_view::npos) {
            error = file_name + ":" + std::to_string(line_no) + ": not a text line";
            return false;
        }
        const auto words = split_words(line);
        if (words.empty()) continue;
        if (std::string why = parse_command(words, script, line_no); !why.empty()) {
            error = file_name + ":" + std::to_string(line_no) + ": " + why;
            return false;
        }
    }
    out = std::move(script);
    return true;
}

bool load_script(const std::string& path, Script& out, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": cannot read the input script: it is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the input script: " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot read the input script";
        return false;
    }
    return parse_script(text.str(), path, out, error);
}

}  // namespace host
