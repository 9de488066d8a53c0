// pictor's routines that the program never calls: the four detection callbacks that ask, and
// the value of white in each mode.
#include "rawview/pictor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/api/graphics.h"
#include "platform/machine.h"

namespace fs = std::filesystem;

namespace {

// The asking callbacks print their menus and return the number typed; an answer that is not a
// number chooses no mode (-1).
TEST(PictorDetect, AskingCallbacksPrintTheirMenuAndReadTheAnswer) {
    const std::string head = "Which video mode would you like to use? \n";
    struct Case {
        int (*detect)();
        const char* typed;
        int mode;
        std::string menu;
    } cases[] = {
        {DetectVGA16, "3\n", 3,
         "  0) 320x200x16\n  1) 640x200x16\n  2) 640x350x16\n  3) 640x480x256\n  4) 800x600x16\n"
         "  5) 1024x768x16\n\n>"},
        {DetectTwk16, "  6 extra\n", 6,
         "  0) 704x528x16\n  1) 720x540x16\n  2) 736x552x16\n  3) 752x564x16\n  4) 768x576x16\n"
         "  5) 784x588x16\n  6) 800x600x16\n\n>"},
        {DetectTwk256, "-7", -7,
         "  0) 320x400x256\n  1) 320x480x256\n  2) 360x480x256\n  3) 376x564x256\n"
         "  4) 400x564x256\n  5) 400x600x256\n"},
        {DetectVGA32k, "12", 12,
         "  0) 320x200x32768\n  1) 640x350x32768\n  2) 640x400x32768\n  3) 640x480x32768\n"
         "  4) 800x600x32768\n"},
        {DetectVGA16, "two\n", -1, ""},
        {DetectVGA32k, "", -1, ""},
    };
    const fs::path answer =
        fs::temp_directory_path() / ("pictor-answer-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::ofstream(answer) << c.typed;
        ASSERT_NE(std::freopen(answer.string().c_str(), "r", stdin), nullptr);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(c.detect(), c.mode);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        if (!c.menu.empty()) {
            EXPECT_EQ(printed, head + c.menu);
        }
    }
    fs::remove(answer);
}

// Only a mode of more than 256 colours would have its white at 32767: both of this PC's modes
// (largest colours 15 and 255) give 15.
TEST(PictorWhite, FifteenInBothModes) {
    pc::reset();
    int driver = EGA, mode = EGAHI;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(WhitePixel(), 15);
    pc::reset();
    installuserdriver("Svga256", DetectVGA256);
    driver = DETECT;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(getmaxcolor(), 255);
    EXPECT_EQ(WhitePixel(), 15);
}

}  // namespace
