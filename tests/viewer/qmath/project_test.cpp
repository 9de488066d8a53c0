// The stereo projection of model points into the two eye images.
#include <gtest/gtest.h>

#include "viewer/graph3d/graph3d.h"
#include "viewer/qmath/qmath.h"

namespace {

constexpr QFloat kOne = 1 << 20;

struct ProjectCase {
    QFloat x, y, z;
    Pixel left, right;
};

TEST(QProject, FourPointsThroughBothEyes) {
    scalex = 10.0f;
    scaley = 10.0f;
    xmidl = 160;
    xmidr = 480;
    yinf = 206;
    QSetScalars();
    EXPECT_EQ(Qscalex, 10 * kOne);
    EXPECT_EQ(QLeftEye[0], -QHalfEyeSep);
    EXPECT_EQ(QRightEye[2], -32 * kOne);
    const ProjectCase cases[] = {
        {0, 0, 0, {160, 175}, {480, 175}},             // 31.499994 rows rounds down
        {0, kOne, 32 * kOne, {165, 191}, {475, 190}},  // halves both go upward
        {2 * kOne, -3 * kOne, -16 * kOne, {100, 104}, {540, 184}},
        {0, 0, 2000 * kOne, {160, 206}, {480, 206}},
    };
    for (const ProjectCase& c : cases) {
        const QPoint p = {c.x, c.y, c.z};
        Pixel l{}, r{};
        QProject(p, l, r);
        EXPECT_EQ(l.x, c.left.x) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(l.y, c.left.y) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(r.x, c.right.x) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(r.y, c.right.y) << c.x << " " << c.y << " " << c.z;
    }
}

// Far off the axis, where 32-bit products would wrap (past 204.8 units at this scale), the pixels
// are the true ones, off the screen on the point's own side; past 16 bits they are held at the
// limit, and only then does the projection not hold.
TEST(QProject, FarOffTheAxisThePixelsAreTrueAndPastSixteenBitsHeld) {
    scalex = scaley = 10.0f;
    xmidl = 160;
    xmidr = 480;
    yinf = 206;
    QSetScalars();
    struct FarCase {
        QFloat x, y, z;
        Pixel left, right;
        bool holds;
    };
    const FarCase cases[] = {
        {0, 300 * kOne, 0, {3160, 175}, {-2520, 175}, true},
        {0, -300 * kOne, 0, {-2840, 175}, {3480, 175}, true},
        // 206 - round(3030.99994) and 206 + round(2969.000006)
        {300 * kOne, 0, 0, {160, -2825}, {480, 3175}, true},
        // Twice as large at z = -16: 40000 columns out, 40062 rows.
        {0, 2000 * kOne, -16 * kOne, {32767, 144}, {-32768, 144}, false},
        {-2000 * kOne, 0, -16 * kOne, {160, 32767}, {480, -32768}, false},
    };
    for (const FarCase& c : cases) {
        const QPoint p = {c.x, c.y, c.z};
        Pixel l{}, r{};
        QProject(p, l, r);
        EXPECT_EQ(l.x, c.left.x) << c.x << " " << c.y;
        EXPECT_EQ(l.y, c.left.y) << c.x << " " << c.y;
        EXPECT_EQ(r.x, c.right.x) << c.x << " " << c.y;
        EXPECT_EQ(r.y, c.right.y) << c.x << " " << c.y;
        EXPECT_EQ(QProjectHolds(p), c.holds) << c.x << " " << c.y;
    }
}

// In the eye plane the quotient has no value; the projection must still not fault.
TEST(QProject, EyePlaneDoesNotFault) {
    scalex = scaley = 27.95625f;
    QSetScalars();
    for (QFloat dz : {0, 1, -1, kOne / 64, -kOne / 64}) {
        const QPoint p = {kOne, kOne, -32 * kOne + dz};
        Pixel l{}, r{};
        QProject(p, l, r);
    }
}

}  // namespace
