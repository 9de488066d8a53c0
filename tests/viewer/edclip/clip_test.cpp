// Outcodes, the line clip with its truncating crossings, box clips (also in place) and clipped
// pixels against the two eye viewports of the 640x350 screen.
#include <gtest/gtest.h>

#include "tests/support/video_pages.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"

namespace {

// Checks the clipping routines against the two viewports of the screen, one mask for each eye.
// Outcodes and boxes are compared as values. Lines are compared by drawing the clipped line on
// page 0 and the expected one on page 1, and pixels by what changed on page 0. Box fields run top,
// bottom, left, right and both ends are inside, so columns 308 to 330 belong to neither eye.
constexpr Box LMask{0, 349, 0, 307};
constexpr Box RMask{0, 349, 331, 639};

bool SameBox(const Box& a, const Box& b) {
    return a.top == b.top && a.bottom == b.bottom && a.left == b.left && a.right == b.right;
}

}  // namespace

TEST(Outcodes, OfPixelsAndPairs) {
    // Left of the box gives 2 and below it 4, so this pixel gets 6.
    EXPECT_EQ(CompOutCode(-5, 400, LMask), 6);
    EXPECT_EQ(CompOutCode(308, -1, LMask), 9);
    EXPECT_EQ(CompOutCode(307, 349, LMask), 0);
    EXPECT_EQ(CompOutCode(0, 0, LMask), 0);
    EXPECT_EQ(CompOutCode(320, 100, RMask), 2);
    // The second pixel's code sits four bits above the first's: 0 for the left eye and 2 for the
    // right give 2 * 16 = 32.
    EXPECT_EQ(GetOutCodePixel3D(Pixel{100, 100}, Pixel{320, 100}, LMask, RMask), 32);
}

TEST(LineClip, DrawsWhatLineDrawsBetweenTheClippedEnds) {
    StartTwoPageMode();
    struct Case {
        int x0, y0, x1, y1;
        const Box* mask;
        bool visible;
        int cx0, cy0, cx1, cy1;  // the ends the library's line must get
    };
    const Case cases[] = {
        {300, 100, 320, 100, &LMask, true, 300, 100, 307, 100},
        {-10, -10, 10, 10, &LMask, true, 0, 0, 10, 10},
        // -4.545... plus one half truncates toward zero to -4: the crossing is at x = 1.
        {5, 5, -5, -6, &LMask, true, 5, 5, 1, 0},
        {-20, 5, -3, 90, &LMask, false, 0, 0, 0, 0},
        {320, 50, 340, 60, &RMask, true, 331, 56, 340, 60},
        {100, 400, 100, 340, &LMask, true, 100, 349, 100, 340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1);
        StartTwoPageMode();
        setcolor(15);
        setactivepage(0);
        ClipLine(c.x0, c.y0, c.x1, c.y1, *c.mask);
        setactivepage(1);
        // A hidden line leaves page 1 without a line, so the pages match only if ClipLine drew
        // nothing. In the case clipped at x = 331, y is 50 + 11 * 10 / 20 = 55.5, which becomes
        // 56.
        if (c.visible) line(c.cx0, c.cy0, c.cx1, c.cy1);
        EXPECT_EQ(PageContents(0), PageContents(1));
    }
}

TEST(BoxClip, IntersectsAlsoInPlace) {
    struct Case {
        Box in;
        Box out;
        signed char overlaps;
    };
    // Corners may come in reverse order: top 349 with bottom 0 comes out as 0 to 349. Without an
    // overlap the result is all zeros.
    const Case cases[] = {
        {{10, 400, -50, 100}, {10, 349, 0, 100}, 1},     {{0, 10, 400, 500}, {0, 0, 0, 0}, 0},
        {{-5, 400, -5, 700}, {0, 349, 0, 307}, 1},       {{349, 0, 307, 0}, {0, 349, 0, 307}, 1},
        {{349, 360, 307, 320}, {349, 349, 307, 307}, 1},  // touches at the corner only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.in.top << " " << c.in.bottom << " " << c.in.left << " " << c.in.right);
        // Filled with other values so that the zeros of a missed box must really be written.
        Box out{1, 2, 3, 4};
        EXPECT_EQ(ClipBoxNoDraw(out, c.in, LMask), c.overlaps);
        EXPECT_TRUE(SameBox(out, c.out));
        Box same = c.in;
        // Source and result are the same object here, so a field overwritten before its last use
        // would spoil the answer.
        EXPECT_EQ(ClipBoxNoDraw(same, same, LMask), c.overlaps);
        EXPECT_TRUE(SameBox(same, c.out));
    }
}

TEST(PixelClip, DrawsOnlyPixelsInsideTheirViewport) {
    StartTwoPageMode();
    PaintBackground();
    setactivepage(0);
    Color = 15;
    EXPECT_EQ(ClipPixel(Pixel{10, 20}, LMask), 0);
    EXPECT_EQ(ClipPixel(Pixel{308, 20}, LMask), 1);
    EXPECT_EQ(ClipPixel(Pixel{400, 6}, RMask), 0);
    EXPECT_EQ(ClipPixel(Pixel{320, 100}, RMask), 2);
    // The two refused pixels must leave no trace, and accepted ones keep their screen coordinates
    // in either viewport.
    EXPECT_EQ(Changes(0), Sorted({{10, 20, 15}, {400, 6, 15}}));
}
