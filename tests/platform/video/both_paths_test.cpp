// The library and a program writing the adapter directly draw into the same planar pages: what
// each puts into the hidden page is there, on that page alone.
#include <gtest/gtest.h>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "platform/machine.h"
#include "tests/support/start_graphics.h"

namespace {

// A span painted as the raster routines paint it: mode 2, masked edge bytes read before writing,
// the whole bytes between as one block store.
void direct_span(int page, int x1, int x2, int y, std::uint8_t colour) {
    const std::uint16_t row = static_cast<std::uint16_t>((page ? 0x8000 : 0) + 80 * y);
    outport(0x3CE, 0x0205);
    const std::uint16_t first = static_cast<std::uint16_t>(row + x1 / 8),
                        last = static_cast<std::uint16_t>(row + x2 / 8);
    outport(0x3CE, static_cast<std::uint16_t>((0xFF >> (x1 % 8)) << 8 | 8));
    peekb(0xA000, first);
    pokeb(0xA000, first, colour);
    if (last - first > 1) {
        outport(0x3CE, 0xFF08);
        peekb(0xA000, static_cast<std::uint16_t>(first + 1));
        fmemset(0xA000, static_cast<std::uint16_t>(first + 1), colour,
                static_cast<std::uint16_t>(last - first - 1));
    }
    outport(0x3CE, static_cast<std::uint16_t>((0xFF00 >> (x2 % 8) & 0xFF) << 8 | 8));
    peekb(0xA000, last);
    pokeb(0xA000, last, colour);
    outport(0x3CE, 0x0005);
}

TEST(BothPaths, LibraryAndDirectWritesLandInTheHiddenPage) {
    ASSERT_EQ(start_ega(), grOk);
    cleardevice();

    // Page 0 drawn while page 1 is shown, then the other way round.
    setactivepage(0);
    setvisualpage(1);
    setcolor(4);
    line(10, 100, 200, 100);
    direct_span(0, 3, 21, 50, 9);

    setactivepage(1);
    setvisualpage(0);
    setcolor(2);
    line(300, 10, 300, 300);
    direct_span(1, 100, 200, 10, 13);

    for (int x = 0; x < 640; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(pc::ega_pixel(0, x, 100), x >= 10 && x <= 200 ? 4 : 0);
        EXPECT_EQ(pc::ega_pixel(0, x, 50), x >= 3 && x < 21 ? 9 : 0);
        EXPECT_EQ(pc::ega_pixel(1, x, 10), x >= 100 && x < 200 ? 13 : x == 300 ? 2 : 0);
        EXPECT_EQ(pc::ega_pixel(1, x, 100), x == 300 ? 2 : 0);
        EXPECT_EQ(pc::ega_pixel(1, x, 50), x == 300 ? 2 : 0);
    }
    EXPECT_EQ(pc::ega_pixel(0, 300, 10), 0);
    EXPECT_EQ(pc::ega_pixel(1, 300, 301), 0);
    EXPECT_EQ(pc::shown_page(), 0);
}

}  // namespace
