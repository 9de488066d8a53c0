// A small program of the emulated PC for testing the host: it draws a known picture on each of
// the two pages, shows page 0, and then answers input until a key ends it:
//   f  shows the other page          d  waits 100 ms          b  beeps for 200 ms
//   h  polls for ever and reads no key again (a program deaf to a stop)
//   q, space, Escape or Enter end the program, which reports the mouse motion and presses it
//   received; other keys are only reported.
// Each key is reported with the host's clock, so a run shows when each input arrived.
#include <cstdint>
#include <cstdio>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "platform/api/program.h"
#include "platform/host/host.h"

static const char* const kNone[] = {nullptr};

const ProgramInfo program_info = {
    "pcdemo",
    "pcdemo [OPTIONS]",
    "Test program of the emulated PC: two known pages, f flips, other keys end it.",
    "",
    kNone,
    kNone,
};

namespace {

// Page 0: sixteen columns of 40 pixels in colours 0..15 above the middle, 15..0 below.
void draw_columns() {
    for (int x = 0; x < 640; ++x) {
        setcolor(x / 40);
        line(x, 0, x, 174);
        setcolor(15 - x / 40);
        line(x, 175, x, 349);
    }
}

// Page 1: fourteen rows of 25 lines in colours 1..14.
void draw_rows() {
    for (int y = 0; y < 350; ++y) {
        setcolor(1 + y / 25);
        line(0, y, 639, y);
    }
}

int mouse(std::uint16_t function, std::uint16_t bx, REGPACK& r) {
    r = REGPACK{};
    r.r_ax = function;
    r.r_bx = bx;
    intr(0x33, &r);
    return static_cast<std::int16_t>(r.r_ax);
}

}  // namespace

int dos_main(int, char**) {
    REGPACK r;
    mouse(0, 0, r);
    int driver = EGA, mode = EGAHI;
    registerbgidriver(EGAVGA_driver);
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) {
        std::printf("pcdemo: no graphics\n");
        return 1;
    }
    setactivepage(1);
    draw_rows();
    setactivepage(0);
    draw_columns();
    setvisualpage(0);
    std::printf("%llu ready\n", static_cast<unsigned long long>(host::now_ms()));
    std::fflush(stdout);

    int shown = 0;
    long dx = 0, dy = 0, left = 0, right = 0;
    for (;;) {
        mouse(0x0B, 0, r);
        dx += static_cast<std::int16_t>(r.r_cx);
        dy += static_cast<std::int16_t>(r.r_dx);
        mouse(5, 0, r);
        left += r.r_bx;
        mouse(5, 1, r);
        right += r.r_bx;
        if (!kbhit()) continue;
        const int c = getch();
        std::printf("%llu key %d\n", static_cast<unsigned long long>(host::now_ms()), c);
        std::fflush(stdout);
        if (c == 'f') {
            shown = 1 - shown;
            setvisualpage(shown);
        } else if (c == 'd') {
            delay(100);
        } else if (c == 'h') {
            for (;;) static_cast<void>(kbhit());
        } else if (c == 'b') {
            sound(440);
            delay(200);
            nosound();
        } else if (c == 'q' || c == ' ' || c == 27 || c == 13) {
            break;
        }
    }
    std::printf("mickeys %ld %ld presses %ld %ld\n", dx, dy, left, right);
    closegraph();
    return 0;
}
