// The store's memory budget counts on these record sizes (a point costs 26 bytes, an edge 12,
// a face 58), and the model format's 16-bit slots on these layouts.
#include "viewer/types.h"

#include <gtest/gtest.h>

TEST(SharedTypes, RecordSizesMatchTheStoreBudget) {
    EXPECT_EQ(sizeof(QPoint), 12u);
    EXPECT_EQ(sizeof(Pixel), 4u);
    EXPECT_EQ(sizeof(PixelPair), 8u);
    EXPECT_EQ(sizeof(Box), 8u);
    EXPECT_EQ(sizeof(Edge), 6u);
    EXPECT_EQ(sizeof(Face), 20u);
    EXPECT_EQ(sizeof(QMatrix), 64u);
}
