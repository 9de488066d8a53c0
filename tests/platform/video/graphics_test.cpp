// The graphics library over the adapter: lines with both end points and exact clipping, images
// saved and put back, filled polygons, the 256-colour driver.
#include "platform/api/graphics.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "platform/api/dos.h"
#include "platform/machine.h"
#include "platform/video/planar.h"
#include "tests/support/start_graphics.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;
__extension__ typedef __int128 Wide;  // the rounding rule's products on the longest lines

class Graphics : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(start_ega(), grOk); }
    static PixelSet lit(int page = 0) {
        PixelSet s;
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x)
                if (pc::ega_pixel(page, x, y)) s.insert({x, y});
        return s;
    }
};

TEST_F(Graphics, ModeAndLimits) {
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 349);
    EXPECT_EQ(getmaxcolor(), 15);
    EXPECT_EQ(pc::screen_mode(), pc::ScreenMode::ega_640x350x16);
}

TEST_F(Graphics, LinesIncludeBothEndPointsAndAreConnected) {
    const int cases[][4] = {{5, 5, 5, 5},       {10, 20, 30, 20},     {30, 20, 10, 20},
                            {50, 10, 50, 40},   {100, 100, 163, 121}, {163, 121, 100, 100},
                            {200, 50, 190, 90}, {300, 300, 350, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c[0] << "," << c[1] << " - " << c[2] << "," << c[3]);
        cleardevice();
        setcolor(11);
        line(c[0], c[1], c[2], c[3]);
        const PixelSet s = lit();
        EXPECT_TRUE(s.count({c[0], c[1]}));
        EXPECT_TRUE(s.count({c[2], c[3]}));
        const std::size_t span =
            static_cast<std::size_t>(std::max(std::abs(c[2] - c[0]), std::abs(c[3] - c[1])));
        EXPECT_EQ(s.size(), span + 1);  // one pixel per step of the longer axis
        for (const auto& [x, y] : s) {
            EXPECT_EQ(pc::ega_pixel(0, x, y), 11);
            EXPECT_GE(x, std::min(c[0], c[2]));
            EXPECT_LE(x, std::max(c[0], c[2]));
        }
    }
}

TEST_F(Graphics, LinePixelsFollowTheRoundingRuleInEveryDirection) {
    // Step k of n along the longer axis lands on the shorter one at round(k d / n), halves away
    // from the start, worked out here per on-screen step in 128 bits. The cases cover the eight
    // directions, runs across byte edges, steep and shallow lines, off-screen starts, and
    // coordinates past 2^28, where the library works in wider arithmetic.
    const long long big = 1LL << 30;
    const long long lines[][4] = {{3, 7, 611, 40},
                                  {611, 40, 3, 7},
                                  {3, 40, 611, 7},
                                  {611, 7, 3, 40},
                                  {20, 3, 41, 340},
                                  {41, 340, 20, 3},
                                  {41, 3, 20, 340},
                                  {20, 340, 41, 3},
                                  {0, 0, 639, 349},
                                  {639, 0, 0, 349},
                                  {7, 100, 9, 101},
                                  {-300, -20, 900, 370},
                                  {-big, -big / 3, big, big / 5 + 100},
                                  {big / 7, big, -big / 9, -big}};
    for (const auto& l : lines) {
        SCOPED_TRACE(::testing::Message() << l[0] << "," << l[1] << " - " << l[2] << "," << l[3]);
        cleardevice();
        line(static_cast<int>(l[0]), static_cast<int>(l[1]), static_cast<int>(l[2]),
             static_cast<int>(l[3]));
        const bool x_major = std::llabs(l[2] - l[0]) >= std::llabs(l[3] - l[1]);
        const long long M0 = x_major ? l[0] : l[1], M1 = x_major ? l[2] : l[3];
        const long long m0 = x_major ? l[1] : l[0], m1 = x_major ? l[3] : l[2];
        const long long sM = M1 >= M0 ? 1 : -1, sm = m1 >= m0 ? 1 : -1;
        const Wide n = (M1 - M0) * sM, d = (m1 - m0) * sm;
        PixelSet expected;
        for (long long M = 0; M < (x_major ? 640 : 350); ++M) {
            const Wide k = (M - M0) * sM;
            if (k < 0 || k > n) continue;
            const auto m = static_cast<long long>(m0 + sm * ((2 * k * d + n) / (2 * n)));
            const long long x = x_major ? M : m, y = x_major ? m : M;
            if (x >= 0 && x < 640 && y >= 0 && y < 350)
                expected.insert({static_cast<int>(x), static_cast<int>(y)});
        }
        EXPECT_EQ(lit(), expected);
    }
}

// The pixels of the line by the rounding rule, one by one on the screen, as putpixel sets them.
void reference_line(long long x0, long long y0, long long x1, long long y1, int colour) {
    const bool x_major = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    const long long M0 = x_major ? x0 : y0, M1 = x_major ? x1 : y1;
    const long long m0 = x_major ? y0 : x0, m1 = x_major ? y1 : x1;
    const long long sM = M1 >= M0 ? 1 : -1, sm = m1 >= m0 ? 1 : -1;
    const Wide n = static_cast<Wide>(M1 - M0) * sM, d = static_cast<Wide>(m1 - m0) * sm;
    for (long long M = 0; M < (x_major ? 640 : 350); ++M) {
        const Wide k = static_cast<Wide>(M - M0) * sM;
        if (k < 0 || k > n) continue;
        const auto m = static_cast<long long>(m0 + sm * (n == 0 ? 0 : (2 * k * d + n) / (2 * n)));
        const long long x = x_major ? M : m, y = x_major ? m : M;
        if (x >= 0 && x < 640 && y >= 0 && y < 350)
            putpixel(static_cast<int>(x), static_cast<int>(y), colour);
    }
}

TEST_F(Graphics, LinesSetTheSamePixelsAsThePlainWalkOverAPicture) {
    // Whole video memory compared with the line drawn pixel by pixel, over a picture in every
    // plane, on both pages: every direction and length up to a few bytes from origins at byte
    // edges and screen edges, lines that leave the screen by each edge, slopes of exactly 1/2
    // and 1 (where the rounding's halves fall), long and huge lines.
    std::vector<std::array<long long, 4>> lines;
    const int xs[] = {0, 7, 8, 13, 320, 631, 632, 639};
    const int ys[] = {0, 1, 174, 348, 349};
    for (const int x : xs)
        for (const int y : ys)
            for (int dx = -19; dx <= 19; dx += (dx > -3 && dx < 3) ? 1 : 4)
                for (int dy = -19; dy <= 19; dy += (dy > -3 && dy < 3) ? 1 : 3)
                    lines.push_back({x, y, x + dx, y + dy});
    for (const int k : {1, 2, 3, 5, 8, 40, 111, 174})
        for (const int sx : {-1, 1})
            for (const int sy : {-1, 1}) {
                lines.push_back({320, 175, 320 + sx * 2 * k, 175 + sy * k});
                lines.push_back({320, 175, 320 + sx * k, 175 + sy * 2 * k});
                lines.push_back({320, 175, 320 + sx * k, 175 + sy * k});
                lines.push_back({320, 175, 320 + sx * (2 * k + 1), 175 + sy * k});
            }
    // Across each edge of the screen, at shallow and steep slopes, and far beyond it.
    const long long big = 1LL << 31;
    for (const long long far : {3LL, 70LL, 1000LL, 1LL << 29, big - 1000}) {
        lines.push_back({-far, 100, 50, 117});
        lines.push_back({590, 30, 639 + far, 45});
        lines.push_back({200, -far, 211, 40});
        lines.push_back({100, 300, 93, 349 + far});
        lines.push_back({-far, -far / 2, 639 + far, 349 + far / 3});
        lines.push_back({639 + far / 5, -far, -far / 7, 349 + far});
        lines.push_back({-far, 5, 639 + far, 5});
        lines.push_back({600, -far, 600, 349 + far});
    }
    lines.push_back({-big, -big, big - 1, big - 1});
    lines.push_back({big - 1, -big, -big, big - 1});
    lines.push_back({0, 0, 639, 349});
    lines.push_back({639, 349, 0, 0});
    lines.push_back({0, 349, 639, 0});

    auto& mem = adapter::ega.mem;
    std::uint32_t seed = 12345;
    int tried = 0;
    for (const auto& l : lines) {
        SCOPED_TRACE(::testing::Message() << l[0] << "," << l[1] << " - " << l[2] << "," << l[3]);
        const int page = tried & 1, colour = 1 + tried % 15;
        ++tried;
        for (auto& cell : mem) {
            seed = seed * 1664525u + 1013904223u;
            cell = seed;
        }
        const auto before = mem;
        setactivepage(page);
        setcolor(colour);
        line(static_cast<int>(l[0]), static_cast<int>(l[1]), static_cast<int>(l[2]),
             static_cast<int>(l[3]));
        const auto drawn = mem;
        mem = before;
        reference_line(l[0], l[1], l[2], l[3], colour);
        ASSERT_TRUE(drawn == mem);
    }
}

TEST_F(Graphics, ClippedLineKeepsThePixelsOfTheWholeLine) {
    // A line is the same pixels wherever it lies; moved partly off the screen, what stays on it is
    // exactly the moved pixels that are still on the screen.
    const int lines[][4] = {
        {10, 10, 300, 123}, {400, 20, 37, 301}, {5, 340, 630, 7}, {100, 0, 101, 349}};
    const int shifts[][2] = {{-200, -80}, {450, 30}, {-50, 200}, {0, -340}, {-330, 0}};
    for (const auto& l : lines) {
        cleardevice();
        line(l[0], l[1], l[2], l[3]);
        const PixelSet whole = lit();
        for (const auto& d : shifts) {
            SCOPED_TRACE(::testing::Message()
                         << "line " << l[0] << "," << l[1] << " shift " << d[0] << "," << d[1]);
            cleardevice();
            line(l[0] + d[0], l[1] + d[1], l[2] + d[0], l[3] + d[1]);
            PixelSet expected;
            for (const auto& [x, y] : whole)
                if (x + d[0] >= 0 && x + d[0] < 640 && y + d[1] >= 0 && y + d[1] < 350)
                    expected.insert({x + d[0], y + d[1]});
            EXPECT_EQ(lit(), expected);
        }
    }
}

TEST_F(Graphics, LineOverAPictureChangesOnlyItsOwnPixelsInEveryPlane) {
    // Lines write a byte's pixels together: the other pixels of each byte, in every plane, stay
    // as they were, and a colour with clear planes clears them under the line.
    const int lines[][4] = {{3, 7, 611, 40},  {611, 40, 3, 7},      {20, 3, 41, 340},
                            {630, 2, 5, 345}, {-40, 100, 700, 101}, {8, 8, 15, 8}};
    const auto background = [](int x, int y) { return (x * 7 + y * 3) & 15; };
    for (const int colour : {0, 5, 10, 15}) {
        for (const auto& l : lines) {
            SCOPED_TRACE(::testing::Message() << "colour " << colour << " line " << l[0] << ","
                                              << l[1] << " - " << l[2] << "," << l[3]);
            cleardevice();
            setcolor(15);
            line(l[0], l[1], l[2], l[3]);
            const PixelSet own = lit();
            for (int y = 0; y < 350; ++y)
                for (int x = 0; x < 640; ++x) putpixel(x, y, background(x, y));
            setcolor(colour);
            line(l[0], l[1], l[2], l[3]);
            int wrong = 0;
            for (int y = 0; y < 350; ++y)
                for (int x = 0; x < 640; ++x)
                    wrong +=
                        pc::ega_pixel(0, x, y) != (own.count({x, y}) ? colour : background(x, y));
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST_F(Graphics, FarOffScreenLinesAreClippedAndNeverWrittenElsewhere) {
    line(-1000000, 5, 1000000, 5);
    line(-5, -5, -100, 400);
    line(0, 350, 639, 350);
    putpixel(640, 0, 15);
    putpixel(-1, 0, 15);
    const PixelSet s = lit();
    EXPECT_EQ(s.size(), 640u);
    for (const auto& [x, y] : s) EXPECT_EQ(y, 5);
    EXPECT_TRUE(lit(1).empty());
}

TEST_F(Graphics, ActivePageReceivesTheDrawing) {
    setactivepage(1);
    putpixel(1, 2, 5);
    rectangle(10, 10, 20, 15);
    EXPECT_EQ(pc::ega_pixel(1, 1, 2), 5);
    EXPECT_EQ(pc::ega_pixel(1, 20, 15), 15);
    EXPECT_TRUE(lit(0).empty());
    EXPECT_EQ(lit(1).size(), 1u + 2 * 11 + 2 * 4);
}

TEST_F(Graphics, ImageRoundTripAndExclusiveOrTwiceRestores) {
    for (int y = 0; y < 350; y += 3)
        for (int x = 0; x < 640; x += 5) putpixel(x, y, (x + y) % 16);
    const int l = 13, t = 7, r = 61, b = 40;  // not byte aligned on either side
    std::vector<std::uint8_t> image(imagesize(l, t, r, b));
    getimage(l, t, r, b, image.data());

    std::vector<std::uint8_t> screen(640 * 350);
    auto grab = [&] {
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x)
                screen[static_cast<std::size_t>(y * 640 + x)] = pc::ega_pixel(0, x, y);
        return screen;
    };
    const auto before = grab();

    // Copied elsewhere, the patch shows the same pixels there.
    putimage(301, 200, image.data(), COPY_PUT);
    for (int y = 0; y <= b - t; ++y)
        for (int x = 0; x <= r - l; ++x)
            ASSERT_EQ(pc::ega_pixel(0, 301 + x, 200 + y), pc::ega_pixel(0, l + x, t + y));

    const auto copied = grab();
    putimage(3, 320, image.data(), XOR_PUT);  // partly off the bottom of the screen
    EXPECT_NE(grab(), copied);
    putimage(3, 320, image.data(), XOR_PUT);
    EXPECT_EQ(grab(), copied);
    EXPECT_NE(copied, before);
}

TEST_F(Graphics, FilledPolygonCoversItsInsideAndOutline) {
    setcolor(12);
    setfillstyle(SOLID_FILL, 3);
    const int square[] = {10, 10, 20, 10, 20, 20, 10, 20};
    fillpoly(4, square);
    for (int y = 9; y <= 21; ++y)
        for (int x = 9; x <= 21; ++x) {
            const bool edge = x == 10 || x == 20 || y == 10 || y == 20;
            const bool inside = x > 10 && x < 20 && y > 10 && y < 20;
            EXPECT_EQ(pc::ega_pixel(0, x, y), edge && !(x < 10 || x > 20 || y < 10 || y > 20) ? 12
                                              : inside                                        ? 3
                                                                                              : 0)
                << x << "," << y;
        }
    const int off_screen[] = {-50, -50, 700, -50, 700, 400};
    fillpoly(3, off_screen);  // clipped, never outside video memory
    EXPECT_EQ(pc::ega_pixel(0, 639, 0), 3);
}

TEST(Svga256, DetectionCallbackChoosesTheMode) {
    pc::reset();
    installuserdriver("Svga256", [] { return 2; });
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(pc::screen_mode(), pc::ScreenMode::vga_640x480x256);
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);
    EXPECT_EQ(getmaxcolor(), 255);
    putpixel(639, 479, -56);  // a sign-extended byte: its low 8 bits are the colour
    pc::ScreenImage shot;
    ASSERT_TRUE(pc::capture_screen(shot));
    EXPECT_EQ(shot.colours, 256);
    EXPECT_EQ(shot.index[479 * 640 + 639], 200);
}

TEST(Svga256, UnknownDriverOrModeLeavesTextMode) {
    pc::reset();
    installuserdriver("Svga256", [] { return 4; });
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grInvalidMode);
    EXPECT_EQ(pc::screen_mode(), pc::ScreenMode::text);
}

}  // namespace
