// Input script parser: turns the text into commands on a timeline of milliseconds.
#include "platform/host/script.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace host {
namespace {

// A script's lines are split at spaces and tabs; a trailing carriage return is tolerated so
// that scripts written on other systems read the same.
void split_words(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
}

bool parse_integer(std::string_view word, long long low, long long high, long long& value) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    // A plus sign may stand before the digits, as a minus may; not before a minus ("+-5").
    if (first != last && *first == '+') {
        ++first;
        if (first == last || *first < '0' || *first > '9') return false;
    }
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
std::string parse_command(const std::vector<std::string_view>& w, Script& script,
                          std::int32_t line_no) {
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
        c.dx = static_cast<std::int16_t>(v);
        c.dy = static_cast<std::int16_t>(dy);
    } else if (name == "press" || name == "release") {
        if (args != 1 || !parse_button(w[1], c.button))
            return std::string(name) + " needs a button: left or right";
        c.kind = name == "press" ? CommandKind::press : CommandKind::release;
    } else if (name == "key") {
        if (args > 1 || (args == 1 && w[1].size() != 1)) return "key takes at most one character";
        c.kind = CommandKind::key;
        c.ch = args == 1 ? static_cast<std::uint8_t>(w[1][0]) : std::uint8_t{' '};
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

bool ScriptReader::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        // Whether a line is text is decided by its first kScriptLineLimit + 1 bytes, however
        // they were cut into pieces.
        const std::size_t room = kScriptLineLimit + 1 - partial_.size();
        if (piece.substr(0, room).find('\0') != std::string_view::npos)
            return refuse("not a text line");
        if (piece.size() >= room)
            return refuse("not a text line: longer than " + std::to_string(kScriptLineLimit) +
                          " characters");
        if (end == std::string_view::npos) {
            partial_.append(piece);
            return true;
        }
        if (partial_.empty()) {
            if (!take_line(piece)) return false;
        } else {
            partial_.append(piece);
            if (!take_line(partial_)) return false;
            partial_.clear();
        }
        bytes.remove_prefix(end + 1);
    }
    return true;
}

bool ScriptReader::finish() { return partial_.empty() || take_line(partial_); }

bool ScriptReader::refuse(const std::string& why) {
    error_ = file_name_ + ":" + std::to_string(line_no_ + 1) + ": " + why;
    return false;
}

bool ScriptReader::take_line(std::string_view line) {
    if (line_no_ == INT32_MAX) return refuse("too many lines");
    // A byte-order mark before the first line, as some editors write one, is no part of it.
    if (line_no_ == 0 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    split_words(line, words_);
    if (!words_.empty()) {
        if (script_.commands.size() == kScriptCommandLimit)
            return refuse("a script holds at most " + std::to_string(kScriptCommandLimit) +
                          " commands");
        if (std::string why = parse_command(words_, script_, line_no_ + 1); !why.empty())
            return refuse(why);
    }
    ++line_no_;
    return true;
}

bool read_script(int fd, const std::string& file_name, Script& out, std::string& error) {
    ScriptReader reader(file_name);
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = file_name + ": cannot read the input script: " + std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        if (!reader.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
            error = reader.error();
            return false;
        }
    }
    if (!reader.finish()) {
        error = reader.error();
        return false;
    }
    out = std::move(reader.script());
    return true;
}

bool load_script(const std::string& path, Script& out, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": cannot read the input script: it is a folder";
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot read the input script: " + std::strerror(errno);
        return false;
    }
    const bool read = read_script(fd, path, out, error);
    ::close(fd);
    return read;
}

}  // namespace host
