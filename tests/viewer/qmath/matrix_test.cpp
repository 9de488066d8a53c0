// The shared matrix: the trig step, the rotations' senses, scaling and products in place.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "viewer/qmath/qmath.h"

namespace {

constexpr QFloat kOne = 1 << 20;

void ExpectPoint(const QPoint p, QFloat x, QFloat y, QFloat z, const char* what) {
    EXPECT_EQ(p[0], x) << what;
    EXPECT_EQ(p[1], y) << what;
    EXPECT_EQ(p[2], z) << what;
}

TEST(QUpdateTrigs, TruncatesTowardZero) {
    QUpdateTrigs();  // the initial step, 0.2618
    EXPECT_EQ(cs, static_cast<QFloat>(std::cos(static_cast<double>(0.2618f)) * kOne));
    EXPECT_EQ(sn, static_cast<QFloat>(std::sin(static_cast<double>(0.2618f)) * kOne));
    qastep = static_cast<float>(std::numbers::pi / 2);
    QUpdateTrigs();
    EXPECT_EQ(sn, kOne - 1);  // not 1.0
    EXPECT_EQ(cs, 0);
    qastep = 0;
    QUpdateTrigs();
    EXPECT_EQ(cs, kOne);
    EXPECT_EQ(sn, 0);
}

// A quarter turn about each axis, built the way the frame's turn builds it.
TEST(QRotatePM, QuarterTurnsTakeAxesWhereExpected) {
    struct Case {
        void (*rotate)();
        QPoint from;
        QPoint to;
        const char* what;
    };
    const Case cases[] = {
        {QRotatePMx, {0, kOne, 0}, {0, 0, kOne}, "x: +y to +z"},
        {QRotatePMy, {kOne, 0, 0}, {0, 0, kOne}, "y: +x to +z"},
        {QRotatePMz, {0, kOne, 0}, {kOne, 0, 0}, "z: +y to +x"},
    };
    for (const Case& c : cases) {
        QPMIdentity();
        cs = 0;
        sn = kOne;
        c.rotate();
        QPoint q;
        QTransform(q, c.from);
        ExpectPoint(q, c.to[0], c.to[1], c.to[2], c.what);
    }
    // With a zero step every rotation leaves QPM as it is.
    QPMIdentity();
    qastep = 0;
    QUpdateTrigs();
    QRotatePMx();
    QRotatePMy();
    QRotatePMz();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(QPM[i][j], QIdentityPM[i][j]);
}

TEST(QTransform, ScaleAndInPlace) {
    QPMIdentity();
    QRescalePM(2 * kOne);
    QPoint p = {kOne, -3 * kOne, kOne / 2};
    QTransform(p, p);
    ExpectPoint(p, 2 * kOne, -6 * kOne, kOne, "doubled in place");
}

TEST(QPMultiply, SquaresAMatrixInPlace) {
    QMatrix m = {{kOne, 2 * kOne, 0, kOne}, {0, kOne, 0, 0}, {0, 0, 3 * kOne, 0}, {0, 0, 0, kOne}};
    QPMultiply(m, m, m);
    const QMatrix expected = {
        {kOne, 4 * kOne, 0, 2 * kOne}, {0, kOne, 0, 0}, {0, 0, 9 * kOne, 0}, {0, 0, 0, kOne}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(m[i][j], expected[i][j]) << i << "," << j;
}

}  // namespace
