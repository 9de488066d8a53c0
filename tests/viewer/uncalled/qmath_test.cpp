// qmath's routines that the program never calls: minimum and maximum, the conversions from
// QFloats and of points, the plane normal, the translation and the single-vector turns.
#include "viewer/qmath/qmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr QFloat kOne = 1 << 20;

TEST(QMinQMax, PickTheSmallerAndTheLarger) {
    EXPECT_EQ(QMin(-1, 1), -1);
    EXPECT_EQ(QMax(-1, 1), 1);
    EXPECT_EQ(QMin(kOne, kOne), kOne);
}

TEST(Conversions, FConQDividesByUnityAndQConPointTruncatesTowardZero) {
    EXPECT_EQ(FConQ(kOne), 1.0f);
    EXPECT_EQ(FConQ(-1), -1.0f / kOne);
    QPoint q[2];
    const Point p[2] = {{0.1f, -0.1f, 2047.5f}, {-1.0f, 0.0f, 0.5f}};
    QConPolyPoints(q, 2, p);
    EXPECT_EQ(q[0][0], static_cast<QFloat>(std::trunc(static_cast<long double>(0.1f) * kOne)));
    EXPECT_EQ(q[0][1], -q[0][0]);
    EXPECT_EQ(q[0][2], 2047 * kOne + kOne / 2);
    EXPECT_EQ(q[1][0], -kOne);
    EXPECT_EQ(q[1][2], kOne / 2);
}

TEST(QMakePNormal, GivesAUnitNormal) {
    const QPoint p0 = {0, 0, 0}, p1 = {kOne, 0, 0}, p2 = {kOne, kOne, 0};
    QPoint n;
    QMakePNormal(n, p0, p1, p2);
    EXPECT_EQ(n[0], 0);
    EXPECT_EQ(n[1], 0);
    EXPECT_EQ(std::abs(n[2]), kOne);
    QPoint zero = {0, 0, 0};
    QNormalize(zero);  // no fault: zero over zero stays zero
    EXPECT_EQ(zero[0], 0);
}

TEST(QDet, TripleProductOfTheAxes) {
    const QPoint x = {kOne, 0, 0}, y = {0, kOne, 0}, z = {0, 0, kOne};
    EXPECT_EQ(QDet(x, y, z), kOne);
    EXPECT_EQ(QDet(y, x, z), -kOne);
    EXPECT_EQ(QDet(x, x, z), 0);
}

TEST(QTranslatePM, MovesAfterTheLinearPart) {
    QPMIdentity();
    QRescalePM(2 * kOne);
    const QPoint t = {kOne, 0, -kOne};
    QTranslatePM(t);
    QPoint p = {kOne, -3 * kOne, kOne / 2};
    QTransform(p, p);
    EXPECT_EQ(p[0], 3 * kOne);
    EXPECT_EQ(p[1], -6 * kOne);
    EXPECT_EQ(p[2], 0);
}

// The single-vector turns run the other way round from the matrix turns about y and z.
TEST(QRotateVec, SensesOfTheVectorTurns) {
    const float quarter = static_cast<float>(std::numbers::pi / 2);
    QPoint p = {0, kOne, 0};
    QRotateVecX(quarter, p);
    EXPECT_NEAR(p[2], kOne, 2);
    EXPECT_NEAR(p[1], 0, 2);
    QPoint q = {0, 0, kOne};
    QRotateVecY(quarter, q);
    EXPECT_NEAR(q[0], kOne, 2);
    QPoint r = {kOne, 0, 0};
    QRotateVecZ(quarter, r);
    EXPECT_NEAR(r[1], kOne, 2);
    QPoint s = {kOne, 0, 0};
    QEulerRotate(quarter, 0, -quarter, s);
    EXPECT_NEAR(s[0], kOne, 4);
    EXPECT_NEAR(s[1], 0, 4);
}

}  // namespace
