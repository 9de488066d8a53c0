// Input scripts: the timeline a good script makes, and the complaint for each kind of bad line.
#include "platform/host/script.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/pipe_writer.h"

using host::CommandKind;
using host::Script;

TEST(Script, CommandsLandOnTheTimelineOfTheWaitsBeforeThem) {
    const char* text =
        "# a comment line\n"
        "\n"
        "wait 10\n"
        "move 32767 -32768   # trailing comment\n"
        "press left\n"
        "wait 0\n"
        "\twait 25\r\n"
        "release right\n"
        "key\n"
        "key q\n"
        "6dof 1 -2 3 -32768 32767 0 65535\n"
        "wait 7\n";
    Script s;
    std::string error;
    ASSERT_TRUE(host::parse_script(text, "s.txt", s, error)) << error;
    ASSERT_EQ(s.commands.size(), 6u);
    EXPECT_EQ(s.end_ms, 42u);
    const struct {
        CommandKind kind;
        std::uint64_t due;
        int line;
    } want[] = {
        {CommandKind::move, 10, 4}, {CommandKind::press, 10, 5}, {CommandKind::release, 35, 8},
        {CommandKind::key, 35, 9},  {CommandKind::key, 35, 10},  {CommandKind::sixaxis, 35, 11},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(s.commands[i].kind, want[i].kind) << i;
        EXPECT_EQ(s.commands[i].due_ms, want[i].due) << i;
        EXPECT_EQ(s.commands[i].line, want[i].line) << i;
    }
    EXPECT_EQ(s.commands[0].dx, 32767);
    EXPECT_EQ(s.commands[0].dy, -32768);
    EXPECT_EQ(s.commands[2].button, pc::MouseButton::right);
    EXPECT_EQ(s.commands[3].ch, ' ');
    EXPECT_EQ(s.commands[4].ch, 'q');
    const pc::SixAxisEvent& e = s.commands[5].sixaxis;
    EXPECT_EQ(e.x, 1);
    EXPECT_EQ(e.y, -2);
    EXPECT_EQ(e.z, 3);
    EXPECT_EQ(e.rx, -32768);
    EXPECT_EQ(e.ry, 32767);
    EXPECT_EQ(e.rz, 0);
    EXPECT_EQ(e.buttons, 65535);
}

TEST(Script, BadLinesAreRefusedWithFileLineAndReason) {
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"Wait 3", "unknown command 'Wait'"},
        {"wait", "wait needs"},
        {"wait -1", "wait needs"},
        {"wait 1.5", "wait needs"},
        {"wait 10ms", "wait needs"},
        {"wait 1 2", "wait needs"},
        {"wait 86400001", "wait needs"},
        {"move 1", "move needs"},
        {"move 1 2 3", "move needs"},
        {"move x 2", "move needs"},
        {"move 40000 0", "move needs"},
        {"move 32768 0", "move needs"},
        {"move 0 -32769", "move needs"},
        {"move 0 32768", "move needs"},
        {"move +-5 0", "move needs"},
        {"move + 0", "move needs"},
        {"press", "press needs a button"},
        {"press middle", "press needs a button"},
        {"release both", "release needs a button"},
        {"key ab", "key takes at most one character"},
        {"key a b", "key takes at most one character"},
        {"6dof 1 2 3 4 5 6", "6dof needs seven numbers"},
        {"6dof 1 2 3 4 5 40000 0", "6dof axis 6"},
        {"6dof 1 2 3 4 5 6 -1", "6dof BUTTONS"},
        {"6dof 1 2 3 4 5 6 65536", "6dof BUTTONS"},
    };
    for (const auto& c : cases) {
        Script s;
        std::string error;
        const std::string text = std::string("wait 5\n\n") + c.line + "\nkey\n";
        EXPECT_FALSE(host::parse_script(text, "bad.txt", s, error)) << c.line;
        EXPECT_EQ(error.rfind("bad.txt:3: ", 0), 0u) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(Script, AMissingFileIsAnErrorNamingIt) {
    Script s;
    std::string error;
    EXPECT_FALSE(host::load_script("no/such/script.txt", s, error));
    EXPECT_NE(error.find("no/such/script.txt"), std::string::npos) << error;
}

namespace {

// Reads text through a pipe written in pieces of the given size, as a slow producer would.
bool read_through_pipe(const std::string& text, std::size_t piece, Script& s, std::string& error) {
    support::PipeWriter pipe(text, piece);
    return host::read_script(pipe.read_fd(), "pipe", s, error);
}

}  // namespace

TEST(Script, AStreamReadsAsTheSameTextDoesHoweverItIsCut) {
    const std::string text =
        "wait 10\nmove 5 -3 # c\n\n6dof 1 2 3 4 5 6 7\r\nkey q\nwait 3\npress left\nkey";
    Script whole;
    std::string error;
    ASSERT_TRUE(host::parse_script(text, "pipe", whole, error)) << error;
    for (std::size_t piece : {1, 2, 7, 4096}) {
        Script s;
        ASSERT_TRUE(read_through_pipe(text, piece, s, error)) << piece << ": " << error;
        ASSERT_EQ(s.commands.size(), whole.commands.size()) << piece;
        EXPECT_EQ(s.end_ms, whole.end_ms);
        for (std::size_t i = 0; i < s.commands.size(); ++i) {
            EXPECT_EQ(s.commands[i].kind, whole.commands[i].kind) << piece << " " << i;
            EXPECT_EQ(s.commands[i].line, whole.commands[i].line) << piece << " " << i;
            EXPECT_EQ(s.commands[i].due_ms, whole.commands[i].due_ms) << piece << " " << i;
        }
    }
}

TEST(Script, AByteOrderMarkBeforeTheFirstLineIsSkippedHoweverTheStreamIsCut) {
    const std::string text = "\xEF\xBB\xBFwait 10\nkey q\n";
    for (std::size_t piece : {1, 2, 4096}) {
        Script s;
        std::string error;
        ASSERT_TRUE(read_through_pipe(text, piece, s, error)) << piece << ": " << error;
        ASSERT_EQ(s.commands.size(), 1u);
        EXPECT_EQ(s.commands[0].due_ms, 10u);
    }
}

TEST(Script, WhatIsNotTextIsRefusedAtItsLineBeforeTheRestIsRead) {
    // An endless stream of NUL bytes (as /dev/zero) ends the read at its first piece; 16 MB
    // stand for endless, and the reader stops long before them.
    Script s;
    std::string error;
    EXPECT_FALSE(read_through_pipe(std::string(16 << 20, '\0'), 65536, s, error));
    EXPECT_EQ(error, "pipe:1: not a text line");
    // A NUL byte in a comment, and a line longer than the limit, are not text either.
    EXPECT_FALSE(host::parse_script(std::string("wait 1\nkey # a\0b\n", 17), "t", s, error));
    EXPECT_EQ(error, "t:2: not a text line");
    const std::string line(host::kScriptLineLimit, 'x');
    EXPECT_FALSE(read_through_pipe("wait 1\n#" + line + "\n", 100, s, error));
    EXPECT_EQ(error, "pipe:2: not a text line: longer than 4096 characters");
    EXPECT_TRUE(host::parse_script("wait 1\n#" + line.substr(1) + "\nkey", "t", s, error)) << error;
}
