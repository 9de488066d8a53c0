// The overlap of two screen boxes.
#include <gtest/gtest.h>

#include "viewer/neuter/neuter.h"

TEST(ObjectRecord, IntersectBoxesKeepsTheOverlapAndMayComeOutEmpty) {
    Box out;
    IntersectBoxes(out, Box{0, 349, 0, 307}, Box{10, 400, -50, 100});
    EXPECT_EQ(out.top, 10);
    EXPECT_EQ(out.bottom, 349);
    EXPECT_EQ(out.left, 0);
    EXPECT_EQ(out.right, 100);
    IntersectBoxes(out, Box{0, 10, 0, 10}, Box{20, 30, 20, 30});
    EXPECT_GT(out.top, out.bottom);
    EXPECT_GT(out.left, out.right);
    EXPECT_EQ(ObjectRadius, 6815744);
}
