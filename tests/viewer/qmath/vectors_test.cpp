// Vector length with its overflow guard, and the plane queries of the face sorter and clipper.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "viewer/qmath/qmath.h"

namespace {

constexpr QFloat kOne = 1 << 20;

struct NormCase {
    QFloat x, y, z, length;
};

// 45.0 is still summed unscaled, 46.0 and 100.0 after the division by 64: all exact.
TEST(QNorm, ExactOnBothSidesOfTheScalingLimit) {
    const NormCase cases[] = {
        {3 * kOne, 4 * kOne, 0, 5 * kOne}, {-3 * kOne, 0, 4 * kOne, 5 * kOne},
        {100 * kOne, 0, 0, 100 * kOne},    {45 * kOne, 0, 0, 45 * kOne},
        {0, -46 * kOne, 0, 46 * kOne},     {0, 0, 0, 0},
    };
    for (const NormCase& c : cases) {
        const QPoint v = {c.x, c.y, c.z};
        EXPECT_EQ(QNorm(v), c.length) << c.x << " " << c.y << " " << c.z;
    }
    // Below the limit but with a sum of squares past 2048.0: scaled too, instead of wrapping.
    const QPoint wide = {40 * kOne, 40 * kOne, 0};
    EXPECT_NEAR(QNorm(wide), std::sqrt(3200.0) * kOne, 64 * 2);
    // A length beyond the QFloat range is held at its largest value.
    const QPoint huge = {2000 * kOne, 2000 * kOne, -2000 * kOne};
    EXPECT_EQ(QNorm(huge), std::numeric_limits<QFloat>::max());
    const QPoint ones = {kOne, kOne, kOne};
    EXPECT_NEAR(QNorm(ones), std::sqrt(3.0) * kOne, 1);
}

TEST(SideOfPlane, ClosedBandOfRaw1000CountsAsOnThePlane) {
    const QPoint normal = {0, 0, kOne}, origin = {0, 0, 0};
    const std::pair<QFloat, int> cases[] = {{1000, 0},   {-1000, 0}, {1001, 1},
                                            {-1001, -1}, {0, 0},     {5 * kOne, 1}};
    for (auto [z, side] : cases) {
        const QPoint p = {7 * kOne, -3 * kOne, z};
        EXPECT_EQ(SideOfPlane(p, normal, origin), side) << z;
    }
}

TEST(Distances, FromLineAndFromPlane) {
    const QPoint a = {2 * kOne, 3 * kOne, 0}, l0 = {0, 0, 0}, l1 = {4 * kOne, 0, 0};
    QPoint closest;
    EXPECT_EQ(DistFromPointToLine(closest, a, l0, l1), 3 * kOne);
    EXPECT_EQ(closest[0], 2 * kOne);
    EXPECT_EQ(closest[1], 0);
    const QPoint normal = {0, 0, 2 * kOne}, p = {5 * kOne, kOne, -3 * kOne};
    EXPECT_EQ(DistFromPointToPlane(p, normal, l0), 3 * kOne);
}

struct IntersectCase {
    const char* what;
    QFloat z0, z1;
    int result;
    bool meets;
};

TEST(QIntersectLineAndPlane, FourResults) {
    const QPoint normal = {0, 0, kOne}, origin = {0, 0, 0};
    const IntersectCase cases[] = {
        {"segment crosses the plane", -kOne, kOne, 1, true},
        {"line meets it beyond L0, t = -1", kOne, 2 * kOne, 2, true},
        {"parallel, off the plane", kOne / 2, kOne / 2, 0, false},
        {"lying in the plane", 0, 0, -1, false},
    };
    for (const IntersectCase& c : cases) {
        const QPoint l0 = {kOne, 0, c.z0}, l1 = {0, kOne, c.z1};
        QPoint at = {123, 456, 789};
        EXPECT_EQ(QIntersectLineAndPlane(at, l0, l1, normal, origin), c.result) << c.what;
        if (c.meets) {
            EXPECT_EQ(at[2], 0) << c.what;
        } else {
            EXPECT_EQ(at[0], 123) << c.what << ": not written";
        }
    }
    const QPoint l0 = {0, 0, kOne}, l1 = {0, 0, 2 * kOne};
    QPoint at;
    ASSERT_EQ(QIntersectLineAndPlane(at, l0, l1, normal, origin), 2);
    EXPECT_EQ(at[0], 0);
    EXPECT_EQ(at[1], 0);
    EXPECT_EQ(at[2], 0);
}

TEST(QAddSubtract, WorkInPlaceAndWrap) {
    QPoint a = {kOne, std::numeric_limits<QFloat>::max(), 0};
    const QPoint b = {2 * kOne, 1, -5};
    QAdd(a, a, b);
    EXPECT_EQ(a[0], 3 * kOne);
    EXPECT_EQ(a[1], std::numeric_limits<QFloat>::min());
    QSubtract(a, a, b);
    EXPECT_EQ(a[0], kOne);
    EXPECT_EQ(a[1], std::numeric_limits<QFloat>::max());
    EXPECT_EQ(a[2], 0);
}

}  // namespace
