// Spans and rectangles must set exactly their pixels, on the page ActivePage selects, and leave
// every neighbour in the same bytes as it was.
#include "viewer/raster/graphcpp.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/raster_cases.h"

namespace {

auto Span(int x1, int x2, int address) {
    return [=] {
        QLineInit();
        ScanLine(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(x2),
                 static_cast<std::int16_t>(address));
        QLineFin();
    };
}

}  // namespace

TEST(Raster, EachRoutineSetsExactlyItsPixelsOnTheActivePage) {
    ExpectEachPaintsExactlyItsPixels({
        {"empty span", Span(5, 5, 0), {}},
        {"one pixel", Span(5, 6, 0), Block(5, 5, 0, 0, 15)},
        {"within one byte", Span(9, 14, 0), Block(9, 13, 0, 0, 15)},
        {"one whole byte, end on a byte boundary", Span(0, 8, 0), Block(0, 7, 0, 0, 15)},
        {"masked, whole and masked bytes", Span(3, 21, 80), Block(3, 20, 1, 1, 15)},
        {"two whole bytes between edges", Span(8, 24, 160), Block(8, 23, 2, 2, 15)},
        {"the whole last row", Span(0, 640, 80 * 349), Block(0, 639, 349, 349, 15)},
        {"QFillRufRectangle widens to whole bytes", [] { QFillRufRectangle(3, 10, 12, 11); },
         Block(0, 15, 10, 11, 15)},
        {"QFillRufRectangle reversed columns", [] { QFillRufRectangle(12, 10, 3, 11); }, {}},
        {"QFillRufRectangle reversed rows", [] { QFillRufRectangle(3, 11, 12, 10); }, {}},
        {"QFillRufRectangle last byte of the screen", [] { QFillRufRectangle(633, 349, 639, 349); },
         Block(632, 639, 349, 349, 15)},
    });
}

TEST(Raster, OnlyTheLowFourBitsOfTheColourReachTheScreen) {
    StartTwoPageMode();
    ActivePage = 0;
    Color = 0xF3;
    Span(0, 3, 0)();
    EXPECT_EQ(pc::ega_pixel(0, 2, 0), 3);
}
