// The floating-point stereo layer: projection, the per-eye face test, the affine map and the
// polygon limit.
#include "viewer/graph3d/graph3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/default_screen.h"
#include "tests/support/video_pages.h"

// Checks projection, face visibility, matrix and polygon routines against values worked out by
// hand. The projection tests call DefaultScreenConstants() first, because the screen constants
// reach Project and OldProject as shared state rather than as arguments. CurrViewer and
// Transformed are shared in the same way and select how a routine behaves.
TEST(FloatProjection, OriginLandsOnBothImageCentres) {
    DefaultScreenConstants();
    const Point origin = {0.0f, 0.0f, 0.0f};
    PixelPair pix{};
    Project(origin, pix);
    EXPECT_EQ(pix.lx, 109);
    EXPECT_EQ(pix.ly, 174);
    EXPECT_EQ(pix.rx, 528);
    EXPECT_EQ(pix.ry, 174);
}

TEST(FloatProjection, RightImageIsTurnedHalfATurn) {
    DefaultScreenConstants();
    // The second coordinate moves the column and the first moves the row. The 1 raises the row
    // factor from 3.1 at the origin to 4.1 on the left, and from -3.1 to -2.1 on the right.
    const Point p = {1.0f, 2.0f, 0.0f};
    PixelPair pix{};
    Project(p, pix);
    EXPECT_EQ(pix.lx - 109, 528 - pix.rx);  // columns run the other way
    EXPECT_EQ(pix.lx, 109 + 56);            // floor(2 * 27.95625 + 0.5)
    EXPECT_EQ(pix.ly, 237 - 83);            // floor(20.358334 * 4.1 + 0.5)
    EXPECT_EQ(pix.ry, 237 - 43);            // floor(20.358334 * -2.1 + 0.5)
}

TEST(FloatProjection, EyePlaneStaysWithinTheCoordinateRange) {
    DefaultScreenConstants();
    const Point atTheEyes = {1.0f, 1.0f, -32.0f};
    PixelPair pix{};
    Project(atTheEyes, pix);  // must not convert infinity: the sanitizers would stop here
    EXPECT_EQ(pix.lx, INT16_MAX);
}

TEST(FloatProjection, OldProjectWithoutViewerGivesOneRowForBothEyes) {
    DefaultScreenConstants();
    CurrViewer = 0;
    // At depth 16 the divisor is 1 + 16/32 = 1.5, so the row is 40.716668 / 1.5 = 27.14, which
    // rounds to 27.
    const Point p = {1.0f, 2.0f, 16.0f};
    PixelPair pix{};
    OldProject(p, pix);
    EXPECT_EQ(pix.ly, pix.ry);
    EXPECT_EQ(pix.ry, 27);  // floor(2 * 20.358334 / 1.5 + 0.5)
}

TEST(FaceTest, OrderOfTheCornersDecidesForBothEyes) {
    signed char left = 0;
    signed char right = 0;
    const Point a = {0, 0, 0}, b = {1, 0, 0}, c = {1, 1, 0};
    FaceVisible(a, b, c, left, right);  // not transformed: always visible
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    Transformed = 1;
    FaceVisible(a, b, c, left, right);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    // Swapping two corners reverses the winding, so the same triangle now faces away from both
    // eyes.
    FaceVisible(a, c, b, left, right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
}

TEST(Affine, AfterInitScalesByTwo) {
    Graph3DInit();
    const Point p = {1.0f, 2.0f, 3.0f};
    Point q;
    Affine(p, q);
    EXPECT_FLOAT_EQ(q[0], 2.0f);
    EXPECT_FLOAT_EQ(q[1], 4.0f);
    EXPECT_FLOAT_EQ(q[2], 6.0f);
}

TEST(Matrices, ProductMayBeWrittenOverAFactor) {
    Matrix a = {{1, 2, 0}, {0, 1, 0}, {0, 0, 1}};
    const Matrix b = {{1, 0, 0}, {3, 1, 0}, {0, 0, 2}};
    // The first argument is the left factor: a[0][0] = 1*1 + 2*3 = 7, where b times a would give
    // 1.
    Multiply(a, b, a);
    EXPECT_FLOAT_EQ(a[0][0], 7.0f);
    EXPECT_FLOAT_EQ(a[0][1], 2.0f);
    EXPECT_FLOAT_EQ(a[1][0], 3.0f);
    EXPECT_FLOAT_EQ(a[2][2], 2.0f);
}

TEST(Offs, SixteenBitSumShiftedArithmetically) {
    // 8 + 80 * 1 = 88, and 88 shifted right by 3 is 11.
    EXPECT_EQ(Offs(8, 1), 11);
    EXPECT_EQ(Offs(0, 410), -4092);  // 32800 wraps to -32736
}

TEST(FloatPolygons, MoreThanFiftyCornersDrawNothing) {
    StartTwoPageMode();
    DefaultScreenConstants();
    Point points[51];
    for (int i = 0; i < 51; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 51.0f;
        points[i][0] = std::cos(a);
        points[i][1] = std::sin(a);
        points[i][2] = 0.0f;
    }
    StartTwoPageMode();
    setcolor(15);
    FillPoly3D(51, points);
    EXPECT_EQ(PageContents(0), std::vector<int>(640 * 350, 0));
    // One corner fewer from the same array does draw, so the blank page above comes from the count
    // and not from the colour or the position.
    FillPoly3D(50, points);
    EXPECT_NE(PageContents(0), std::vector<int>(640 * 350, 0));
}
