// graphcpp's routines that nothing in the program calls: the span of one row, the vertical
// line, the line of runs, the stand-alone screen test and the page routines.
#include "viewer/raster/graphcpp.h"

#include <cassert>
#include <cstdint>

#include "platform/api/dos.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/raster/video_page.h"

using namespace graphcpp_detail;

void QHLine(std::int16_t X1, std::int16_t X2, std::int16_t Y) {
    QLineInit();
    ScanLine(X1, X2, static_cast<std::int16_t>(RowOffset(Y)));
    QLineFin();
}

void QVLine(std::int16_t X, std::int16_t Y1, std::int16_t Y2) {
    // The count of an empty or reversed line would wrap round to 65535 rows and paint far past
    // the page, so such a line paints nothing.
    if (Y2 <= Y1) return;
    assert(0 <= X && X < 640 && 0 <= Y1 && Y2 <= 350);
    QLineInit();
    auto address = static_cast<std::uint16_t>(RowOffset(Y1) + (X >> 3) + PageOffset());
    SetGraphicsRegister(GC_BIT_MASK, static_cast<std::uint8_t>(0x80 >> (X & 7)));
    for (int count = Y2 - Y1; count > 0; --count) {
        (void)peekb(VIDEO_SEGMENT, address);
        pokeb(VIDEO_SEGMENT, address, Color);
        address = static_cast<std::uint16_t>(address + ROW_BYTES);
    }
    QLineFin();
}

void QLine(std::int16_t X0, std::int16_t Y0, std::int16_t X1, std::int16_t Y1) {
    if (X0 > X1) {
        std::int16_t t = X0;
        X0 = X1;
        X1 = t;
        t = Y0;
        Y0 = Y1;
        Y1 = t;
    }
    QLineInit();
    if (Y0 == Y1) {
        ScanLine(X0, X1, static_cast<std::int16_t>(RowOffset(Y0)));
    } else {
        // Row j (of the rows Y0 ... Y1 exclusive) runs from X0 + floor(j dx / dy) to where the
        // next row starts, and is at least one pixel long; the remainder of dx / dy is spread
        // by an error term, and the last run ends at X1 (exclusive).
        const int dx = X1 - X0;
        const int step = Y1 > Y0 ? 1 : -1;
        const int dy = (Y1 - Y0) * step;
        const int whole = dx / dy;
        const int remainder = dx % dy;
        int column = X0;
        int error = 0;
        int y = Y0;
        for (int j = 0; j < dy; ++j) {
            int next = column + whole;
            error += remainder;
            if (error >= dy) {
                error -= dy;
                ++next;
            }
            const int end = next > column ? next : column + 1;
            ScanLine(static_cast<std::int16_t>(column), static_cast<std::int16_t>(end),
                     static_cast<std::int16_t>(RowOffset(y)));
            column = next;
            y += step;
        }
    }
    QLineFin();
}

void InitScreen() {
    REGPACK regs{};
    regs.r_ax = 0x0010;  // 640x350 16-colour graphics
    intr(0x10, &regs);
    QLineInit();
    ScanLine(100, 200, 800);  // pixels 100 ... 199 of row 10
    regs = REGPACK{};
    regs.r_ax = 0x0100;  // DOS: read a key, with echo
    intr(0x21, &regs);
    regs = REGPACK{};
    regs.r_ax = 0x0003;  // back to text mode
    intr(0x10, &regs);
    regs = REGPACK{};
    regs.r_ax = 0x4C00;  // DOS: end the program with return code 0
    intr(0x21, &regs);
    dos_exit(0);  // not reached: the DOS exit does not return
}

void QSetVisual() {
    REGPACK regs{};
    regs.r_ax = static_cast<std::uint16_t>(0x0500 | static_cast<std::uint8_t>(ActivePage));
    intr(0x10, &regs);
}

void QSetActive() {}
