// The scan fill: border tables, the winding rule, the half-open rows and columns, and corners
// off the screen.
#include "viewer/raster/qlines.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/video_pages.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"

namespace {

constexpr int FRONT = 15;
constexpr int BACK = 14;

class Fill : public testing::Test {
  protected:
    void SetUp() override {
        StartTwoPageMode();
        PaintBackground();
        ActivePage = 0;
        FrontColor = FRONT;
        BackColor = BACK;
    }
    static void FillPolygon(const std::vector<Pixel>& corners) {
        QFillPoly(static_cast<std::int16_t>(corners.size()), corners.data());
    }
};

// One span per row: columns from[i] ... to[i] - 1 of row first + i.
std::vector<PagePixel> Rows(int first, const std::vector<int>& from, const std::vector<int>& to,
                            int colour) {
    std::vector<PagePixel> out;
    for (std::size_t i = 0; i < from.size(); ++i) {
        for (int x = from[i]; x < to[i]; ++x)
            out.push_back({x, first + static_cast<int>(i), colour});
    }
    return out;
}

}  // namespace

TEST_F(Fill, ClockwiseSquareTakesTheFrontColourAndLeavesItsLastRowAndColumn) {
    FillPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(Changes(0), Block(0, 9, 0, 9, FRONT));
    EXPECT_TRUE(Changes(1).empty());
}

TEST_F(Fill, CounterClockwiseSquareTakesTheBackColour) {
    FillPolygon({{0, 10}, {10, 10}, {10, 0}, {0, 0}});
    EXPECT_EQ(Changes(0), Block(0, 9, 0, 9, BACK));
}

TEST_F(Fill, ShallowEdgeIsRoundedTowardItsLowerCorner) {
    FillPolygon({{0, 0}, {10, 4}, {0, 4}});
    EXPECT_EQ(Changes(0), Rows(0, {0, 0, 0, 0}, {0, 3, 5, 8}, FRONT));
}

TEST_F(Fill, BorderTablesOfATriangle) {
    FillPolygon({{5, 0}, {9, 6}, {1, 6}});
    const std::vector<std::uint16_t> a(BorderA, BorderA + 6);
    const std::vector<std::uint16_t> b(BorderB, BorderB + 6);
    EXPECT_EQ(a, (std::vector<std::uint16_t>{5, 6, 7, 7, 8, 9}));
    EXPECT_EQ(b, (std::vector<std::uint16_t>{5, 4, 3, 3, 2, 1}));
    EXPECT_EQ(StartY, 0);
    EXPECT_EQ(Changes(0), Rows(0, {5, 4, 3, 3, 2, 1}, {5, 6, 7, 7, 8, 9}, FRONT));
}

// Every slope, steep and flat, exact multiples and not: row j of an edge from (x0, y0) gets
// x0 + sign(dx) ceil(j |dx| / dy), rounded toward the lower corner whichever way the edge leans.
TEST_F(Fill, BorderRowsOfEdgesOfEverySlope) {
    const int x0 = 300, y0 = 100;
    for (int dy = 1; dy <= 40; ++dy) {
        for (int dx = -90; dx <= 90; ++dx) {
            // The edge under test is the forward chain: its lower corner is the bottom corner.
            const std::vector<Pixel> corners{
                {x0, y0},
                {static_cast<std::int16_t>(x0 + dx), static_cast<std::int16_t>(y0 + dy)},
                {x0 - 200, static_cast<std::int16_t>(y0 + dy)}};
            FillPolygon(corners);
            for (int j = 0; j < dy; ++j) {
                const int magnitude = (j * (dx < 0 ? -dx : dx) + dy - 1) / dy;
                ASSERT_EQ(BorderA[y0 + j], x0 + (dx < 0 ? -magnitude : magnitude))
                    << "dx " << dx << " dy " << dy << " row " << j;
            }
        }
    }
}

TEST_F(Fill, PaintsNothing) {
    struct Case {
        const char* what;
        std::vector<Pixel> corners;
        int front;
    };
    const Case cases[] = {
        {"all corners on one row", {{3, 5}, {20, 5}, {9, 5}}, FRONT},
        {"front colour 254", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 254},
        {"no corners", {}, FRONT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrontColor = static_cast<std::uint8_t>(c.front);
        FillPolygon(c.corners);
        EXPECT_TRUE(Changes(0).empty());
    }
}

TEST_F(Fill, RowsOffTheScreenAreNeitherStoredNorPainted) {
    // Without the guard the chains would index the tables at -20 and up to 359.
    FillPolygon({{0, -20}, {20, -20}, {20, 360}, {0, 360}});
    EXPECT_EQ(Changes(0), Block(0, 19, 0, 349, FRONT));
}

TEST_F(Fill, ReentrantChainWritesOnlyTheRowsBelowThoseWritten) {
    // The forward chain goes down to (10, 8), up to (6, 4) and down again to (8, 12); the last
    // edge writes rows 8 ... 11 with its columns counted as if row 8 were its upper corner's.
    FillPolygon({{0, 0}, {10, 8}, {6, 4}, {8, 12}, {0, 12}});
    const std::vector<std::uint16_t> a(BorderA + 8, BorderA + 12);
    EXPECT_EQ(a, (std::vector<std::uint16_t>{6, 7, 7, 7}));
}
