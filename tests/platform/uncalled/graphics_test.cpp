// The graphics library's calls that neither program makes: a pixel read back, the error code
// cleared once read, and an empty fill style.
#include "platform/api/graphics.h"

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "tests/support/start_graphics.h"

TEST(UncalledGraphics, PixelReadBackOnTheActivePageAndZeroOffTheScreen) {
    ASSERT_EQ(start_ega(), grOk);
    putpixel(5, 6, 9);
    setactivepage(1);
    putpixel(5, 6, 4);
    EXPECT_EQ(getpixel(5, 6), 4u);
    setactivepage(0);
    EXPECT_EQ(getpixel(5, 6), 9u);
    EXPECT_EQ(getpixel(-1, 6), 0u);
    EXPECT_EQ(getpixel(640, 6), 0u);
}

TEST(UncalledGraphics, ErrorCodeIsClearedOnceRead) {
    pc::reset();
    int driver = 77, mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grInvalidDriver);
    EXPECT_EQ(graphresult(), grOk);
}

TEST(UncalledGraphics, EmptyFillDrawsTheOutlineOnly) {
    ASSERT_EQ(start_ega(), grOk);
    setcolor(12);
    setfillstyle(EMPTY_FILL, 3);
    const int square[] = {10, 10, 20, 10, 20, 20, 10, 20};
    fillpoly(4, square);
    EXPECT_EQ(pc::ega_pixel(0, 10, 15), 12);
    EXPECT_EQ(pc::ega_pixel(0, 15, 15), 0);
}
