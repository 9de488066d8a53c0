// The scan fill over random triangles. Its rule, worked out here from the corners alone: each
// edge gives row y0 + j the column x0 ± ceil(j |dx| / dy) (from its upper corner, rounded toward
// its lower one), a polygon covers its top corner's row and not its bottom corner's, and a row is
// painted from the smaller of its two chains' columns up to the larger, exclusive. An edge gives
// the same columns to the two triangles beside it, so triangles that share their edges, listed
// either way round, paint every pixel of their outline's fill once and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "tests/support/video_pages.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/raster/qlines.h"

namespace {

constexpr int FRONT = 15;
constexpr int BACK = 14;
constexpr int WIDTH = 640;
constexpr int HEIGHT = 350;

using Polygon = std::vector<Pixel>;

// A reproducible stream of whole numbers (the generator's output is fixed by the standard).
class Dice {
  public:
    explicit Dice(unsigned seed) : rng_(seed) {}
    int Between(int lo, int hi) { return lo + static_cast<int>(rng_() % (hi - lo + 1u)); }

  private:
    std::mt19937 rng_;
};

// The pixels the rule paints, row by row, for a polygon whose two chains only go down from its
// top corner to its bottom corner (every convex one).
std::vector<PagePixel> PaintedByTheRule(const Polygon& c) {
    const int n = static_cast<int>(c.size());
    int top = 0, bottom = 0;  // the first corner of the top row and of the bottom row
    for (int i = 1; i < n; ++i) {
        if (c[i].y < c[top].y) top = i;
        if (c[i].y > c[bottom].y) bottom = i;
    }
    // The column of the chain that leaves the top corner in direction step, at row y.
    auto column = [&](int step, int y) {
        for (int i = top; i != bottom;) {
            const int next = (i + step + n) % n;
            const Pixel& u = c[i];
            const Pixel& l = c[next];
            if (u.y <= y && y < l.y) {
                const int dx = l.x - u.x, dy = l.y - u.y, j = y - u.y;
                const int away = (j * std::abs(dx) + dy - 1) / dy;  // ceil(j |dx| / dy)
                return dx > 0 ? u.x + away : u.x - away;
            }
            i = next;
        }
        ADD_FAILURE() << "no edge of the chain covers row " << y;
        return 0;
    };
    std::vector<PagePixel> out;
    for (int y = c[top].y; y < c[bottom].y; ++y) {
        const int a = column(+1, y), b = column(-1, y);
        const int colour = a < b ? BACK : FRONT;
        for (int x = std::min(a, b); x < std::max(a, b); ++x) out.push_back({x, y, colour});
    }
    return out;
}

// Strictly to the left of the line from p to q (x right, y down: counter-clockwise on screen).
long Turn(const Pixel& p, const Pixel& q, const Pixel& r) {
    return static_cast<long>(q.x - p.x) * (r.y - p.y) - static_cast<long>(q.y - p.y) * (r.x - p.x);
}

// The same triangle listed from a random corner, either way round.
Polygon Shuffled(Dice& dice, Pixel a, Pixel b, Pixel c) {
    if (dice.Between(0, 1)) std::swap(b, c);
    Polygon t{a, b, c};
    std::rotate(t.begin(), t.begin() + dice.Between(0, 2), t.end());
    return t;
}

class Tiling : public testing::Test {
  protected:
    void SetUp() override {
        StartTwoPageMode();
        ActivePage = 0;
        FrontColor = FRONT;
        BackColor = BACK;
    }

    // Fills one polygon on the cleared page and returns what it painted within the corners'
    // box; the page is cleared again there. Paint outside the box shows in PageIsClear.
    static std::vector<PagePixel> Fill(const Polygon& corners) {
        QFillPoly(static_cast<std::int16_t>(corners.size()), corners.data());
        std::vector<PagePixel> out;
        int x0 = WIDTH, x1 = 0, y0 = HEIGHT, y1 = 0;
        for (const Pixel& p : corners) {
            x0 = std::min<int>(x0, p.x), x1 = std::max<int>(x1, p.x);
            y0 = std::min<int>(y0, p.y), y1 = std::max<int>(y1, p.y);
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (const int c = pc::ega_pixel(0, x, y)) {
                    out.push_back({x, y, c});
                    putpixel(x, y, 0);
                }
        return out;
    }

    static bool PageIsClear() {
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                if (pc::ega_pixel(0, x, y)) return false;
        return true;
    }

    // Fills every triangle, counts how often each pixel was painted and compares the counts
    // with 1 where the outline's rule paints and 0 elsewhere.
    static void ExpectTiles(const std::vector<Polygon>& triangles, const Polygon& outline) {
        std::vector<int> times(WIDTH * HEIGHT, 0);
        for (const Polygon& t : triangles)
            for (const PagePixel& p : Fill(t)) ++times[p.y * WIDTH + p.x];
        std::vector<int> inside(WIDTH * HEIGHT, 0);
        for (const PagePixel& p : PaintedByTheRule(outline)) inside[p.y * WIDTH + p.x] = 1;
        int wrong = 0;
        for (int i = 0; i < WIDTH * HEIGHT; ++i) {
            const int want = inside[i];
            if (times[i] != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << i % WIDTH << ", " << i / WIDTH << ") painted "
                              << times[i] << " times, expected " << want;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_TRUE(PageIsClear());
    }
};

TEST_F(Tiling, RandomTrianglesPaintWhatTheRuleSays) {
    Dice dice(16);
    for (int n = 0; n < 600; ++n) {
        // Small, middling and screen-wide triangles; slivers and flat ones come by chance.
        const int reach = n % 3 == 0 ? 6 : n % 3 == 1 ? 60 : WIDTH;
        const int x = dice.Between(0, WIDTH - 1), y = dice.Between(0, HEIGHT - 1);
        auto corner = [&] {
            return Pixel{static_cast<std::int16_t>(
                             std::clamp(x + dice.Between(-reach, reach), 0, WIDTH - 1)),
                         static_cast<std::int16_t>(
                             std::clamp(y + dice.Between(-reach, reach), 0, HEIGHT - 1))};
        };
        const Polygon t{corner(), corner(), corner()};
        ASSERT_EQ(Fill(t), PaintedByTheRule(t))
            << "triangle (" << t[0].x << ", " << t[0].y << "), (" << t[1].x << ", " << t[1].y
            << "), (" << t[2].x << ", " << t[2].y << ")";
    }
    EXPECT_TRUE(PageIsClear());
}

// A rectangle cut into cells of random size whose inner corners are jittered, each cell split
// along a random diagonal.
TEST_F(Tiling, TriangulatedGridCoversItsRectangleOnce) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Dice dice(seed);
        const int cell = dice.Between(2, 48);
        const int columns = dice.Between(1, (WIDTH - 1) / cell);
        const int rows = dice.Between(1, (HEIGHT - 1) / cell);
        const int left = dice.Between(0, WIDTH - 1 - columns * cell);
        const int top = dice.Between(0, HEIGHT - 1 - rows * cell);
        const int jitter = cell / 4;  // keeps every cell convex
        std::vector<std::vector<Pixel>> at(columns + 1, std::vector<Pixel>(rows + 1));
        for (int i = 0; i <= columns; ++i)
            for (int j = 0; j <= rows; ++j) {
                // Corners on the outline move along it only.
                const int dx = i == 0 || i == columns ? 0 : dice.Between(-jitter, jitter);
                const int dy = j == 0 || j == rows ? 0 : dice.Between(-jitter, jitter);
                at[i][j] = {static_cast<std::int16_t>(left + i * cell + dx),
                            static_cast<std::int16_t>(top + j * cell + dy)};
            }
        std::vector<Polygon> triangles;
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j) {
                const Pixel a = at[i][j], b = at[i + 1][j], c = at[i + 1][j + 1], d = at[i][j + 1];
                if (dice.Between(0, 1)) {
                    triangles.push_back(Shuffled(dice, a, b, c));
                    triangles.push_back(Shuffled(dice, a, c, d));
                } else {
                    triangles.push_back(Shuffled(dice, a, b, d));
                    triangles.push_back(Shuffled(dice, b, c, d));
                }
            }
        const auto l = static_cast<std::int16_t>(left), t = static_cast<std::int16_t>(top),
                   r = static_cast<std::int16_t>(left + columns * cell),
                   b = static_cast<std::int16_t>(top + rows * cell);
        ExpectTiles(triangles, {{l, t}, {r, t}, {r, b}, {l, b}});
    }
}

// A random convex outline cut into a fan, from a corner or from a point inside.
TEST_F(Tiling, FanCoversItsConvexOutlineOnce) {
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        Dice dice(seed);
        // The convex hull of random points in a random box, corners in clockwise order.
        const int w = dice.Between(3, WIDTH - 1), h = dice.Between(3, HEIGHT - 1);
        const int x0 = dice.Between(0, WIDTH - 1 - w), y0 = dice.Between(0, HEIGHT - 1 - h);
        Polygon points;
        for (int k = dice.Between(3, 40); k > 0; --k)
            points.push_back({static_cast<std::int16_t>(x0 + dice.Between(0, w)),
                              static_cast<std::int16_t>(y0 + dice.Between(0, h))});
        std::sort(points.begin(), points.end(), [](const Pixel& p, const Pixel& q) {
            return p.x != q.x ? p.x < q.x : p.y < q.y;
        });
        Polygon hull;
        for (int pass = 0; pass < 2; ++pass) {
            const std::size_t start = hull.size();
            for (const Pixel& p : points) {
                while (hull.size() >= start + 2 && Turn(hull[hull.size() - 2], hull.back(), p) <= 0)
                    hull.pop_back();
                hull.push_back(p);
            }
            hull.pop_back();
            std::reverse(points.begin(), points.end());
        }
        if (hull.size() < 3) continue;  // all on one line
        std::rotate(hull.begin(), hull.begin() + dice.Between(0, static_cast<int>(hull.size()) - 1),
                    hull.end());

        std::vector<Polygon> triangles;
        const Pixel centre{static_cast<std::int16_t>((hull[0].x + hull[1].x + hull[2].x) / 3),
                           static_cast<std::int16_t>((hull[0].y + hull[1].y + hull[2].y) / 3)};
        bool inside = true;
        for (std::size_t i = 0; i < hull.size(); ++i)
            inside = inside && Turn(hull[i], hull[(i + 1) % hull.size()], centre) > 0;
        for (std::size_t i = 0; i < hull.size(); ++i) {
            const Pixel& p = hull[i];
            const Pixel& q = hull[(i + 1) % hull.size()];
            if (inside && seed % 2)
                triangles.push_back(Shuffled(dice, centre, p, q));
            else if (i >= 1 && i + 1 < hull.size())
                triangles.push_back(Shuffled(dice, hull[0], p, q));
        }
        ASSERT_EQ(Fill(hull), PaintedByTheRule(hull));
        ExpectTiles(triangles, hull);
    }
}

}  // namespace
