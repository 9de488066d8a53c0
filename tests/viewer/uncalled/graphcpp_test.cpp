// graphcpp's routines that the program never calls must set exactly their pixels too.
#include "viewer/raster/graphcpp.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

#include "platform/machine.h"
#include "tests/support/raster_cases.h"

TEST(UncalledRaster, EachRoutineSetsExactlyItsPixelsOnTheActivePage) {
    ExpectEachPaintsExactlyItsPixels({
        {"QHLine", [] { QHLine(3, 21, 5); }, Block(3, 20, 5, 5, 15)},
        {"QVLine", [] { QVLine(9, 4, 7); }, Block(9, 9, 4, 6, 15)},
        {"QVLine of no rows", [] { QVLine(9, 7, 7); }, {}},
        {"QVLine reversed", [] { QVLine(9, 7, 4); }, {}},
        {"QLine along a row", [] { QLine(7, 3, 2, 3); }, Block(2, 6, 3, 3, 15)},
        {"QLine down a column", [] { QLine(3, 0, 3, 3); }, Block(3, 3, 0, 2, 15)},
        {"QLine shallow, either way round", [] { QLine(10, 2, 0, 0); },
         Cat(Block(0, 4, 0, 0, 15), Block(5, 9, 1, 1, 15))},
        {"QLine going up", [] { QLine(0, 3, 3, 0); }, Sorted({{0, 3, 15}, {1, 2, 15}, {2, 1, 15}})},
    });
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
