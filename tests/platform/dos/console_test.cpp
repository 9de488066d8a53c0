// The text console and the DOS character functions, with standard output going to a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "platform/api/dos.h"
#include "platform/machine.h"

namespace {

std::string read_all(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Console, ColouredTextGoesOutPlainWhenNotATerminal) {
    pc::reset();
    const std::string path = testing::TempDir() + "console-" + std::to_string(::getpid()) + ".txt";
    // Standard output goes to the file for this test only, and back where it was after it.
    std::fflush(stdout);
    const int saved_stdout = ::dup(STDOUT_FILENO);
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    ::dup2(file, STDOUT_FILENO);
    ::close(file);
    textcolor(RED);
    cprintf("missing %s", "file");
    // INT 21h: a key read with echo, and a character written.
    pc::key_press('k');
    REGPACK r{};
    r.r_ax = 0x0100;
    intr(0x21, &r);
    EXPECT_EQ(r.r_ax & 0xFF, 'k');
    r.r_ax = 0x0200;
    r.r_dx = '!';
    intr(0x21, &r);
    std::fflush(stdout);
    ::dup2(saved_stdout, STDOUT_FILENO);
    ::close(saved_stdout);
    EXPECT_EQ(read_all(path), "missing filek!");
    std::remove(path.c_str());
}

}  // namespace
