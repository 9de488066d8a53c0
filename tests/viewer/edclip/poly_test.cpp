// Polygon clipping to a viewport (with its own rounding of the crossings), the working polygons'
// corner limit, and bounding boxes.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/video_pages.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/raster/qlines.h"

namespace {

constexpr Box LMask{0, 349, 0, 307};

// ClipFillPoly of the polygon on page 0 and QFillPoly of the expected cut polygon on page 1
// must paint the same pixels.
void ExpectClippedTo(const std::vector<Pixel>& polygon, const std::vector<Pixel>& cut) {
    StartTwoPageMode();
    FrontColor = BackColor = 15;
    ActivePage = 0;
    ClipFillPoly(static_cast<int>(polygon.size()), polygon.data(), LMask);
    ActivePage = 1;
    if (!cut.empty()) QFillPoly(static_cast<std::int16_t>(cut.size()), cut.data());
    EXPECT_EQ(PageContents(0), PageContents(1));
}

bool SameBox(const Box& a, const Box& b) {
    return a.top == b.top && a.bottom == b.bottom && a.left == b.left && a.right == b.right;
}

}  // namespace

TEST(PolygonClip, CutsToTheViewportAndFills) {
    StartTwoPageMode();
    struct Case {
        const char* what;
        std::vector<Pixel> polygon;
        std::vector<Pixel> cut;
    };
    const Case cases[] = {
        {"inside", {{100, 100}, {200, 100}, {150, 200}}, {{100, 100}, {200, 100}, {150, 200}}},
        {"left side, 133.33 rounds to 133",
         {{-50, 100}, {100, 100}, {100, 200}},
         {{0, 133}, {0, 100}, {100, 100}, {100, 200}}},
        {"enclosing square",
         {{-100, -100}, {500, -100}, {500, 500}, {-100, 500}},
         {{307, 349}, {0, 349}, {0, 0}, {307, 0}}},
        {"top side, floor(-4.545 + 0.5) is -5",
         {{5, 5}, {-5, -6}, {20, 5}},
         {{5, 5}, {0, 0}, {9, 0}, {20, 5}}},
        {"wholly outside", {{400, 10}, {500, 10}, {450, 90}}, {}},
        {"beyond the top, across the left and right", {{-50, -10}, {400, -30}, {150, -1}}, {}},
        {"beyond the bottom, across the left and right", {{-20, 350}, {330, 360}, {100, 400}}, {}},
        {"beyond the left, across the top and bottom", {{-1, -50}, {-30, 400}, {-10, 200}}, {}},
        {"beyond the right, across the top and bottom", {{308, -40}, {400, 500}, {308, 200}}, {}},
        {"reaching in from beyond the right",
         {{308, 100}, {400, 100}, {300, 200}},
         {{307, 113}, {307, 193}, {300, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectClippedTo(c.polygon, c.cut);
    }
}

TEST(PolygonClip, TheRoundingDecidesPixels) {
    StartTwoPageMode();
    // The cases above would not notice a crossing one pixel off.
    FrontColor = BackColor = 15;
    ActivePage = 0;
    const std::vector<Pixel> rounded{{5, 5}, {0, 0}, {9, 0}, {20, 5}};
    const std::vector<Pixel> truncated{{5, 5}, {1, 0}, {9, 0}, {20, 5}};
    QFillPoly(4, rounded.data());
    ActivePage = 1;
    QFillPoly(4, truncated.data());
    EXPECT_NE(PageContents(0), PageContents(1));
}

TEST(PolygonClip, CornerLimitOfTheWorkingPolygons) {
    StartTwoPageMode();
    // Fifty corners inside are filled as they are.
    std::vector<Pixel> fifty;
    for (int i = 0; i < 25; ++i) fifty.push_back({static_cast<std::int16_t>(10 + 4 * i), 10});
    for (int i = 24; i >= 0; --i) fifty.push_back({static_cast<std::int16_t>(10 + 4 * i), 60});
    ExpectClippedTo(fifty, fifty);

    // Fifty-one corners are refused.
    std::vector<Pixel> fiftyOne = fifty;
    fiftyOne.push_back({5, 35});
    ExpectClippedTo(fiftyOne, {});

    // A comb of fifty corners whose teeth cross the top side would need 74 corners after it:
    // refused, and nothing is written past the working polygons.
    std::vector<Pixel> comb;
    for (int i = 0; i < 48; ++i) {
        comb.push_back(
            {static_cast<std::int16_t>(4 * i), static_cast<std::int16_t>(i % 2 ? 10 : -10)});
    }
    comb.push_back({188, 50});
    comb.push_back({0, 50});
    ExpectClippedTo(comb, {});
}

TEST(BoundingBox, ExtremeCornersOfTheRun) {
    const Pixel corners[] = {{99, 99}, {10, 20}, {-5, 30}, {40, 25}};
    Box box;
    GetPolyBoundingBox(1, 1, corners, box);
    EXPECT_TRUE(SameBox(box, Box{20, 20, 10, 10}));
    GetPolyBoundingBox(1, 3, corners, box);
    EXPECT_TRUE(SameBox(box, Box{20, 30, -5, 40}));
}
