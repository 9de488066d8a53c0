// Spans, vertical lines and rectangles must set exactly their pixels, on the page ActivePage
// selects, and leave every neighbour in the same bytes as it was.
#include "viewer/raster/graphcpp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

#include <unistd.h>

#include "platform/machine.h"
#include "tests/support/video_pages.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/raster/qlines.h"

namespace {

struct RasterCase {
    const char* what;
    std::function<void()> draw;
    std::vector<PagePixel> painted;
};

std::vector<PagePixel> Cat(std::vector<PagePixel> a, const std::vector<PagePixel>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<RasterCase> Cases() {
    auto span = [](int x1, int x2, int address) {
        return [=] {
            QLineInit();
            ScanLine(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(x2),
                     static_cast<std::int16_t>(address));
            QLineFin();
        };
    };
    return {
        {"empty span", span(5, 5, 0), {}},
        {"one pixel", span(5, 6, 0), Block(5, 5, 0, 0, 15)},
        {"within one byte", span(9, 14, 0), Block(9, 13, 0, 0, 15)},
        {"one whole byte, end on a byte boundary", span(0, 8, 0), Block(0, 7, 0, 0, 15)},
        {"masked, whole and masked bytes", span(3, 21, 80), Block(3, 20, 1, 1, 15)},
        {"two whole bytes between edges", span(8, 24, 160), Block(8, 23, 2, 2, 15)},
        {"the whole last row", span(0, 640, 80 * 349), Block(0, 639, 349, 349, 15)},
        {"QHLine", [] { QHLine(3, 21, 5); }, Block(3, 20, 5, 5, 15)},
        {"QVLine", [] { QVLine(9, 4, 7); }, Block(9, 9, 4, 6, 15)},
        {"QVLine of no rows", [] { QVLine(9, 7, 7); }, {}},
        {"QVLine reversed", [] { QVLine(9, 7, 4); }, {}},
        {"QFillRufRectangle widens to whole bytes", [] { QFillRufRectangle(3, 10, 12, 11); },
         Block(0, 15, 10, 11, 15)},
        {"QFillRufRectangle reversed columns", [] { QFillRufRectangle(12, 10, 3, 11); }, {}},
        {"QFillRufRectangle reversed rows", [] { QFillRufRectangle(3, 11, 12, 10); }, {}},
        {"QFillRufRectangle last byte of the screen", [] { QFillRufRectangle(633, 349, 639, 349); },
         Block(632, 639, 349, 349, 15)},
        {"QFillRectangle", [] { QFillRectangle(12, 6, 3, 4); }, Block(3, 11, 4, 5, 15)},
        {"QRectangle", [] { QRectangle(2, 1, 6, 4); },
         Sorted(Cat(Cat(Block(2, 5, 1, 1, 15), Block(2, 5, 4, 4, 15)),
                    Cat(Block(2, 2, 2, 3, 15), Block(6, 6, 1, 3, 15))))},
        {"QLine along a row", [] { QLine(7, 3, 2, 3); }, Block(2, 6, 3, 3, 15)},
        {"QLine down a column", [] { QLine(3, 0, 3, 3); }, Block(3, 3, 0, 2, 15)},
        {"QLine shallow, either way round", [] { QLine(10, 2, 0, 0); },
         Cat(Block(0, 4, 0, 0, 15), Block(5, 9, 1, 1, 15))},
        {"QLine going up", [] { QLine(0, 3, 3, 0); }, Sorted({{0, 3, 15}, {1, 2, 15}, {2, 1, 15}})},
    };
}

}  // namespace

TEST(Raster, EachRoutineSetsExactlyItsPixelsOnTheActivePage) {
    StartTwoPageMode();
    for (const RasterCase& c : Cases()) {
        for (int page = 0; page < 2; ++page) {
            SCOPED_TRACE(testing::Message() << c.what << ", page " << page);
            StartTwoPageMode();
            PaintBackground();
            ActivePage = static_cast<signed char>(page);
            Color = 15;
            c.draw();
            EXPECT_EQ(Changes(page), c.painted);
            EXPECT_TRUE(Changes(1 - page).empty());
        }
    }
}

TEST(Raster, OnlyTheLowFourBitsOfTheColourReachTheScreen) {
    StartTwoPageMode();
    ActivePage = 0;
    Color = 0xF3;
    QHLine(0, 3, 0);
    EXPECT_EQ(pc::ega_pixel(0, 2, 0), 3);
}

// The screen test reads its key through DOS, which echoes it, and ends through DOS with code 0.
TEST(RasterDeathTest, InitScreenEchoesItsKeyAndEndsWithCodeZero) {
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            dup2(STDERR_FILENO, STDOUT_FILENO);  // the echo, where the death test reads it
            pc::reset();
            pc::key_press('k');
            InitScreen();
        },
        ::testing::ExitedWithCode(0), "^k$");
}
