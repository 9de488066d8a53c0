// QFloat square root, magnitude and the float conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include <unistd.h>

#include "viewer/qmath/qmath.h"

namespace {

constexpr QFloat kOne = 1 << 20;
constexpr QFloat kMin = std::numeric_limits<QFloat>::min();

// The true root of raw a, in raw units, rounded down.
QFloat FloorRoot(QFloat a) {
    return static_cast<QFloat>(std::floor(std::sqrt(static_cast<long double>(a) * kOne)));
}

TEST(QSqrt, ExactRootsAndFlooredRoots) {
    const std::pair<QFloat, QFloat> exact[] = {{0, 0},
                                               {1, 1024},
                                               {4 * kOne, 2 * kOne},
                                               {9 * kOne, 3 * kOne},
                                               {kOne, kOne},
                                               {25 * kOne, 5 * kOne}};
    for (auto [a, root] : exact) EXPECT_EQ(QSqrt(a), root) << a;
    for (QFloat a : {2 * kOne, 2047 * kOne}) EXPECT_EQ(QSqrt(a), FloorRoot(a)) << a;
}

// Newton's iteration stops within a few raw units of the root for every size of argument.
TEST(QSqrt, CloseToTheRootOverTheWholeRange) {
    for (QFloat a = 1; a > 0 && a < std::numeric_limits<QFloat>::max() / 3; a = a * 3 + 7) {
        EXPECT_NEAR(QSqrt(a), FloorRoot(a), 3) << a;
    }
}

// The message goes to standard output; the child sends that into standard error, where the death
// test reads it.
TEST(QSqrtDeathTest, NegativeWritesItsMessageAndEndsWithStatus255) {
    EXPECT_EXIT(
        {
            dup2(2, 1);
            static_cast<void>(QSqrt(-1));
        },
        testing::ExitedWithCode(255), "\aCan't take sqrt of a negative number\\.");
}

TEST(Qabs, MostNegativeValueComesBackUnchanged) {
    EXPECT_EQ(Qabs(kMin), kMin);
    EXPECT_EQ(Qabs(-3), 3);
    EXPECT_EQ(Qabs(0), 0);
}

TEST(QConFloat, TruncatesTowardZeroAndKeepsTheLow32Bits) {
    EXPECT_EQ(QConFloat(0.1L), static_cast<QFloat>(std::trunc(0.1L * kOne)));
    EXPECT_EQ(QConFloat(-0.1L), -QConFloat(0.1L));
    EXPECT_EQ(QConFloat(2047.5L), 2047 * kOne + kOne / 2);
    EXPECT_EQ(QConFloat(2048.0L), kMin);    // low 32 bits of 2^31
    EXPECT_EQ(QConFloat(-0.9L / kOne), 0);  // toward zero, not down
    EXPECT_EQ(QConFloat(std::nanl("")), 0);
    EXPECT_EQ(QConFloat(1e30L), 0);
}

}  // namespace
