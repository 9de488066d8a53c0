// The reduced-precision quotient: close to the full one, and saturating as it does.
#include "viewer/qmath/mathcpp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

constexpr QFloat kOne = 1 << 20;
constexpr QFloat kMax = std::numeric_limits<QFloat>::max();
constexpr QFloat kMin = std::numeric_limits<QFloat>::min();

// The reduced-precision quotient agrees with the full one to about 15 significant bits.
TEST(QBadDiv, CloseToTheFullQuotient) {
    const std::pair<QFloat, QFloat> cases[] = {
        {kOne, 3 * kOne},    {-kOne, 3 * kOne}, {5 * kOne, -7 * kOne}, {1000 * kOne, 3 * kOne},
        {12345, 678 * kOne}, {kOne, kOne},      {kMin, 2 * kOne},      {3, 5}};
    for (auto [x, y] : cases) {
        const double exact = static_cast<double>(QDiv(x, y));
        const double tolerance = std::abs(exact) / (1 << 14) + 2;
        EXPECT_NEAR(QBadDiv(x, y), exact, tolerance) << x << " / " << y;
    }
    EXPECT_EQ(QBadDiv(kOne, kOne), kOne);
    EXPECT_EQ(QBadDiv(6 * kOne, 3 * kOne), 2 * kOne);
}

// Where the full quotient has no value or saturates, the reduced one never traps and gives the
// same sign; a zero divisor gives exactly the same.
TEST(QBadDiv, NeverFaultsAndSaturatesAsTheFullQuotient) {
    const QFloat extremes[] = {0,    1,        -1,       2,       -2,         kOne, -kOne, kMax,
                               kMin, kMax - 1, kMin + 1, 1 << 30, -(1 << 30), 4095, -4096};
    std::mt19937 rng(4);
    std::uniform_int_distribution<std::int64_t> any(kMin, kMax);
    auto check = [](QFloat x, QFloat y) {
        const QFloat full = QDiv(x, y), bad = QBadDiv(x, y);
        if (y == 0) {
            ASSERT_EQ(bad, full) << x << " / " << y;
        }
        if (full == kMax) {
            ASSERT_GT(bad, 0) << x << " / " << y;
        }
        if (full == kMin) {
            ASSERT_LT(bad, 0) << x << " / " << y;
        }
    };
    for (QFloat x : extremes)
        for (QFloat y : extremes) check(x, y);
    for (int i = 0; i < 200000; ++i) {
        const auto x = static_cast<QFloat>(any(rng));
        check(x, static_cast<QFloat>(any(rng) >> (i % 32)));
        check(x, extremes[i % std::size(extremes)]);
    }
}

}  // namespace
