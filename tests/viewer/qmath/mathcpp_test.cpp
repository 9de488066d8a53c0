// The fixed-point product and quotient: their rounding, and a quotient that never traps.
#include "viewer/qmath/mathcpp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace {

// A QFloat here carries 20 fraction bits, so a raw 1 is 2^-20 and the 32-bit range runs from
// -2048.0 to just under 2048.0.
constexpr QFloat kOne = 1 << 20;
constexpr QFloat kMax = std::numeric_limits<QFloat>::max();
constexpr QFloat kMin = std::numeric_limits<QFloat>::min();

struct Case {
    QFloat x, y, expected;
};

TEST(QMult, FloorsAndWraps) {
    const Case cases[] = {
        {-1, 1, -1},  // floor, not truncation
        {1, 1, 0},
        {3 * kOne, kOne / 2, 3 * kOne / 2},
        {-3 * kOne, kOne / 2, -3 * kOne / 2},
        {kMin, kMin, 0},                // 2^42 keeps its low 32 bits
        {1024 * kOne, 2 * kOne, kMin},  // 2048.0 wraps to the most negative value
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QMult(c.x, c.y), c.expected) << c.x << " * " << c.y;
        // Swapping the operands must not change the result: -1 * 1 floors to -1 whichever side
        // holds the sign.
        EXPECT_EQ(QMult(c.y, c.x), c.expected) << c.y << " * " << c.x;
    }
}

TEST(QDiv, TruncatesTowardZero) {
    // Raw 7 over 2.0 is 3.5 raw steps, which gives 3, and -7 gives -3 where a floor would give -4.
    const Case cases[] = {
        {kOne, 3 * kOne, 349525}, {-kOne, 3 * kOne, -349525}, {kOne, -3 * kOne, -349525},
        {7, 2 * kOne, 3},         {-7, 2 * kOne, -3},         {32 * kOne, 16 * kOne, 2 * kOne},
    };
    for (const Case& c : cases) EXPECT_EQ(QDiv(c.x, c.y), c.expected) << c.x << " / " << c.y;
}

TEST(QDiv, SaturatesOnZeroDivisorAndOverflow) {
    const Case cases[] = {
        {kOne, 0, kMax},
        {-kOne, 0, kMin},
        {0, 0, 0},
        {kMin, -1, kMax},
        {kMin, 1, kMin},
        {kMax, 1, kMax},
        {kMax, -1, kMin},
        {2047 * kOne, kOne / 2, kMax},
        {-2048 * kOne / 2, kOne / 2, kMin},  // exactly −2048.0 still fits
    };
    for (const Case& c : cases) EXPECT_EQ(QDiv(c.x, c.y), c.expected) << c.x << " / " << c.y;
}

// Over random and extreme pairs the quotient is the exact truncated one whenever it fits, and the
// largest value of its sign when it does not; nothing traps.
TEST(QDiv, NeverFaultsAndSaturatesOverAnyInputs) {
    const QFloat extremes[] = {0,    1,        -1,       2,       -2,         kOne, -kOne, kMax,
                               kMin, kMax - 1, kMin + 1, 1 << 30, -(1 << 30), 4095, -4096};
    std::mt19937 rng(4);
    std::uniform_int_distribution<std::int64_t> any(kMin, kMax);
    auto check = [](QFloat x, QFloat y) {
        // Widened before scaling: the magnitude is at most 2^51, so neither this product nor the
        // division below can overflow 64 bits, even for kMin / -1.
        const std::int64_t dividend = static_cast<std::int64_t>(x) * kOne;
        std::int64_t expected;
        if (y == 0) {
            expected = x > 0 ? kMax : x < 0 ? kMin : 0;
        } else {
            expected = dividend / y;
            if (expected > kMax) expected = kMax;
            if (expected < kMin) expected = kMin;
        }
        // A failed ASSERT leaves only this lambda, so the loops go on to the remaining pairs.
        ASSERT_EQ(QDiv(x, y), expected) << x << " / " << y;
    };
    for (QFloat x : extremes)
        for (QFloat y : extremes) check(x, y);
    for (int i = 0; i < 200000; ++i) {
        const auto x = static_cast<QFloat>(any(rng));
        // The shift varies the divisor's size, down to 0 or -1 at 31 bits; full-range divisors
        // alone would seldom make the quotient saturate.
        const auto y = static_cast<QFloat>(any(rng) >> (i % 32));
        check(x, y);
        check(x, extremes[i % std::size(extremes)]);
    }
}

TEST(RufLog, IndexOfTheHighestBitOfTheMagnitude) {
    // Zero has no highest bit and shares the result 0 with 1. The magnitude of kMin is 2^31, which
    // only an unsigned 32-bit value can hold, hence 31.
    const std::pair<std::int32_t, std::int16_t> cases[] = {
        {0, 0},          {1, 0},     {2, 1},     {3, 1},     {-5, 2},     {65535, 15},
        {65536, 16},     {kOne, 20}, {kMax, 30}, {kMin, 31}, {-kMax, 30}, {0x00010000 | 1, 16},
        {0x40000000, 30}};
    for (auto [x, n] : cases) EXPECT_EQ(RufLog(x), n) << x;
}

}  // namespace
