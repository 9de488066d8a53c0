// The window's scaling of a view: no lit pixel fades in a reduction or an enlargement by two or
// more, a whole factor makes blocks of one size and invents no colour, any other enlargement
// keeps every line one width, and a part scaled alone is the same as that part of the whole.
#include "platform/host/picture_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Size {
    int w, h;
};

// A black picture with single lit pixels in a scatter of places and colours.
std::vector<std::uint32_t> scattered_points(int w, int h) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h, 0);
    const std::uint32_t colours[] = {0xFFFFFF, 0x0000AA, 0xFF5555, 0x55FF55, 0x555555, 0xAA5500};
    for (int i = 0; i < 60; ++i) {
        const int x = (i * 97 + 13) % w, y = (i * 53 + 7) % h;
        p[static_cast<std::size_t>(y) * w + x] = colours[i % 6];
    }
    return p;
}

std::vector<std::uint32_t> scaled(host::PictureScaler& s, const std::vector<std::uint32_t>& src,
                                  Size from, Size to, host::PixelRect part) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(to.w) * to.h, 0x123456);
    s.scale(src.data(), from.w, from.h, to.w, to.h, part, out.data(), to.w);
    return out;
}

// Enlarged sharp-bilinear by less than two, a pixel blends with its neighbours in every shown
// pixel, as linear scaling does; at two or more each keeps a block of whole pixels.
TEST(PictureScale, EveryLitPixelStaysAtFullBrightnessReducedOrEnlargedByTwoOrMore) {
    const Size from{992, 310};
    const std::vector<std::uint32_t> src = scattered_points(from.w, from.h);
    for (Size to : {Size{496, 155}, Size{430, 134}, Size{141, 44}, Size{992, 310}, Size{2232, 698},
                    Size{2976, 930}, Size{600, 700}}) {
        SCOPED_TRACE(std::to_string(to.w) + "x" + std::to_string(to.h));
        host::PictureScaler s;
        const auto out = scaled(s, src, from, to, {0, 0, to.w, to.h});
        for (int y = 0; y < from.h; ++y) {
            for (int x = 0; x < from.w; ++x) {
                const std::uint32_t c = src[static_cast<std::size_t>(y) * from.w + x];
                if (!c) continue;
                // Among the shown pixels that show it, one has each of its channels at least as
                // bright as it is.
                const host::PixelRect r = s.shown_part({x, y, 1, 1});
                ASSERT_GT(r.w * r.h, 0);
                bool kept = false;
                for (int j = r.y; j < r.y + r.h; ++j)
                    for (int i = r.x; i < r.x + r.w; ++i) {
                        const std::uint32_t v = out[static_cast<std::size_t>(j) * to.w + i];
                        kept |= (v & 0xFF0000) >= (c & 0xFF0000) && (v & 0xFF00) >= (c & 0xFF00) &&
                                (v & 0xFF) >= (c & 0xFF);
                    }
                EXPECT_TRUE(kept) << "the point at " << x << "," << y << " faded";
            }
        }
        if (to.w % from.w == 0 && to.h % from.h == 0) {
            // Enlarged by a whole factor: each shown pixel is one of the picture's.
            for (std::uint32_t v : out)
                ASSERT_TRUE(v == 0 || std::find(src.begin(), src.end(), v) != src.end());
        }
    }
}

// Vertical lines one pixel wide, 5 columns apart, enlarged by 2.66: each line's brightness summed
// across the shown columns is the same for every line (nearest pixels would make them
// alternately two and three columns wide).
TEST(PictureScale, AnEnlargementByAnyFactorKeepsEveryLineOneWidth) {
    const Size from{100, 4}, to{266, 11};
    std::vector<std::uint32_t> src(static_cast<std::size_t>(from.w) * from.h, 0);
    for (int y = 0; y < from.h; ++y)
        for (int x = 2; x < from.w - 2; x += 5)
            src[static_cast<std::size_t>(y) * from.w + x] = 0xFFFFFF;
    host::PictureScaler s;
    const auto out = scaled(s, src, from, to, {0, 0, to.w, to.h});
    std::vector<int> widths;
    for (int x = 2; x < from.w - 2; x += 5) {
        const host::PixelRect r = s.shown_part({x, 0, 1, 1});
        int sum = 0;
        for (int i = r.x - 1; i <= r.x + r.w; ++i)
            sum += out[static_cast<std::size_t>(5) * to.w + i] & 0xFF;
        widths.push_back(sum);
    }
    const auto [least, most] = std::minmax_element(widths.begin(), widths.end());
    EXPECT_NEAR(*least, 2.66 * 255, 0.1 * 255);
    EXPECT_LE(*most - *least, 0.1 * 255) << "lines from " << *least << " to " << *most;
}

// Where the picture is shown within the room its shape has on the display.
TEST(PictureScale, AWholeFactorIsShownWithABorderWhereItFillsTheRoomWell) {
    const struct {
        Size picture;
        host::PixelRect room, shown;
    } cases[] = {
        // Square pixels: twice fills 93 % of the room; twice in a larger room only 56 %, so the
        // room is filled sharp-bilinear.
        {{481, 309}, {10, 20, 1000, 642}, {29, 32, 962, 618}},
        {{481, 309}, {0, 0, 1280, 822}, {0, 0, 1280, 822}},
        // The screen's tall pixels: 3 across and 4 down keep 4:3 within 1/32; 2 and 2 do not.
        {{640, 350}, {0, 0, 1920, 1440}, {0, 20, 1920, 1400}},
        {{640, 350}, {0, 0, 1280, 960}, {0, 0, 1280, 960}},
        // An upright eye's picture, a screen row across and a screen column down, its pixels
        // wide: 4 across and 3 down keep its shape within 1/32 and fill 93 %; filling the room
        // 3.66 across and 2.67 down, sharp-bilinear.
        {{350, 308}, {0, 0, 1470, 943}, {35, 9, 1400, 924}},
        {{350, 308}, {0, 0, 1280, 821}, {0, 0, 1280, 821}},
        // Reduced: the room.
        {{992, 310}, {5, 5, 433, 135}, {5, 5, 433, 135}},
    };
    for (const auto& c : cases) {
        const host::PixelRect r = host::crisp_rect(c.picture.w, c.picture.h, c.room);
        EXPECT_EQ(r.x, c.shown.x);
        EXPECT_EQ(r.y, c.shown.y);
        EXPECT_EQ(r.w, c.shown.w) << c.picture.w << " in " << c.room.w;
        EXPECT_EQ(r.h, c.shown.h);
    }
}

// A picture of pixels not square, as a file of it is written: the axis whose pixels are the
// shorter keeps its size, the other takes the picture's shape to the nearest pixel.
TEST(PictureScale, SquarePixelsKeepTheShorterAxis) {
    const struct {
        Size picture;
        int aspect_w, aspect_h;
        Size square;
    } cases[] = {
        {{640, 350}, 4, 3, {640, 480}},          // the screen's tall pixels: heightened
        {{350, 308}, 16800, 10780, {480, 308}},  // an upright eye's wide pixels: widened
        {{351, 620}, 16848, 21700, {481, 620}},  // two of them one above the other
        {{402, 310}, 16, 9, {551, 310}},         // squeezed halves on a 16:9 screen
        {{481, 310}, 481, 310, {481, 310}},      // square pixels
        {{481, 310}, 0, 0, {481, 310}},          // no shape known
    };
    for (const auto& c : cases) {
        Size got{};
        host::square_size(c.picture.w, c.picture.h, c.aspect_w, c.aspect_h, got.w, got.h);
        EXPECT_EQ(got.w, c.square.w) << c.picture.w << "x" << c.picture.h;
        EXPECT_EQ(got.h, c.square.h) << c.picture.w << "x" << c.picture.h;
    }
}

// A pair whose copies of a point would stand farther apart than the front-end allows is shown
// smaller about the room's centre, by just as much; any other picture fills its room.
TEST(PictureScale, APairIsShownNoLargerThanPutsItsCopiesTheMostApart) {
    const host::PixelRect room{10, 20, 1000, 300};
    const struct {
        int spacing;
        double most;
        host::PixelRect shown;
        bool limited;
    } cases[] = {
        {0, 100, room, false},                  // no pair
        {250, 500, room, false},                // 500 apart shown: no more than allowed
        {250, 250, {260, 95, 500, 150}, true},  // 500 apart shown: half the size
        {250, 0.001, {509, 169, 1, 1}, true},   // never smaller than a pixel
    };
    for (const auto& c : cases) {
        bool limited = !c.limited;
        const host::PixelRect r = host::limit_pair(room, 500, c.spacing, c.most, limited);
        EXPECT_EQ(limited, c.limited) << c.spacing << " " << c.most;
        EXPECT_EQ(r.x, c.shown.x) << c.most;
        EXPECT_EQ(r.y, c.shown.y) << c.most;
        EXPECT_EQ(r.w, c.shown.w) << c.most;
        EXPECT_EQ(r.h, c.shown.h) << c.most;
    }
}

TEST(PictureScale, APartScaledAloneIsThatPartOfTheWhole) {
    const Size from{640, 350};
    const std::vector<std::uint32_t> src = scattered_points(from.w, from.h);
    for (Size to : {Size{433, 237}, Size{1280, 960}}) {
        host::PictureScaler whole_scaler, part_scaler;
        const auto whole = scaled(whole_scaler, src, from, to, {0, 0, to.w, to.h});
        scaled(part_scaler, src, from, to, {0, 0, 1, 1});  // learns the size
        const host::PixelRect part = part_scaler.shown_part({100, 40, 90, 33});
        const auto alone = scaled(part_scaler, src, from, to, part);
        for (int y = 0; y < to.h; ++y)
            for (int x = 0; x < to.w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * to.w + x;
                const bool inside =
                    x >= part.x && x < part.x + part.w && y >= part.y && y < part.y + part.h;
                ASSERT_EQ(alone[i], inside ? whole[i] : 0x123456u) << x << "," << y;
            }
    }
}

}  // namespace
