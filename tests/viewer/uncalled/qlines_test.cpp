// qlines' rectangles, which the program never calls, set exactly their pixels.
#include "viewer/raster/qlines.h"

#include <gtest/gtest.h>

#include "tests/support/raster_cases.h"

TEST(UncalledRectangles, EachSetsExactlyItsPixelsOnTheActivePage) {
    ExpectEachPaintsExactlyItsPixels({
        {"QFillRectangle", [] { QFillRectangle(12, 6, 3, 4); }, Block(3, 11, 4, 5, 15)},
        {"QRectangle", [] { QRectangle(2, 1, 6, 4); },
         Sorted(Cat(Cat(Block(2, 5, 1, 1, 15), Block(2, 5, 4, 4, 15)),
                    Cat(Block(2, 2, 2, 3, 15), Block(6, 6, 1, 3, 15))))},
    });
}
