// pictor's routines that nothing in the program calls: the detection callbacks that ask for a
// mode, the 16-colour palette load, the palette read and the value of white.
#include "rawview/pictor.h"

#include <cstdio>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "rawview/pictor_detail.h"

namespace {

// Prints the menu of an asking callback and reads the mode typed.
int AskMode(const char* const* lines) {
    std::fputs("Which video mode would you like to use? \n", stdout);
    for (; *lines != nullptr; ++lines) {
        std::fputs(*lines, stdout);
    }
    std::fflush(stdout);
    int mode = 0;
    // An answer that is not a number (or no answer at all) chooses no mode: -1 is refused by
    // the graphics library, so graphics do not start in a mode nobody asked for.
    if (std::scanf("%d", &mode) != 1) {
        return -1;
    }
    return mode;
}

}  // namespace

int DetectVGA16() {
    static const char* const menu[] = {"  0) 320x200x16\n",
                                       "  1) 640x200x16\n",
                                       "  2) 640x350x16\n",
                                       "  3) 640x480x256\n",
                                       "  4) 800x600x16\n",
                                       "  5) 1024x768x16\n\n>",
                                       nullptr};
    return AskMode(menu);
}

int DetectTwk16() {
    static const char* const menu[] = {
        "  0) 704x528x16\n", "  1) 720x540x16\n", "  2) 736x552x16\n",    "  3) 752x564x16\n",
        "  4) 768x576x16\n", "  5) 784x588x16\n", "  6) 800x600x16\n\n>", nullptr};
    return AskMode(menu);
}

int DetectTwk256() {
    static const char* const menu[] = {"  0) 320x400x256\n",
                                       "  1) 320x480x256\n",
                                       "  2) 360x480x256\n",
                                       "  3) 376x564x256\n",
                                       "  4) 400x564x256\n",
                                       "  5) 400x600x256\n",
                                       nullptr};
    return AskMode(menu);
}

int DetectVGA32k() {
    static const char* const menu[] = {"  0) 320x200x32768\n", "  1) 640x350x32768\n",
                                       "  2) 640x400x32768\n", "  3) 640x480x32768\n",
                                       "  4) 800x600x32768\n", nullptr};
    return AskMode(menu);
}

void setvgapalette16(DacPalette16* PalBuf) {
    pictor_detail::DacBlock(0x1012, 16, FP_SEG(PalBuf), FP_OFF(PalBuf));
}

void getvgapalette256(DacPalette256* PalBuf) {
    pictor_detail::DacBlock(0x1017, 256, FP_SEG(PalBuf), FP_OFF(PalBuf));
}

int WhitePixel() { return getmaxcolor() > 256 ? 32767 : 15; }
