// The window's scaling of a view: no lit pixel fades at any size, enlarging invents no colour,
// and a part scaled alone is the same as that part of the whole.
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

TEST(PictureScale, EveryLitPixelStaysAtFullBrightnessAtAnySize) {
    const Size from{992, 310};
    const std::vector<std::uint32_t> src = scattered_points(from.w, from.h);
    for (Size to : {Size{496, 155}, Size{430, 134}, Size{141, 44}, Size{992, 310}, Size{1488, 465},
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
        if (to.w >= from.w && to.h >= from.h) {
            // Enlarged: each shown pixel is one of the picture's.
            for (std::uint32_t v : out)
                ASSERT_TRUE(v == 0 || std::find(src.begin(), src.end(), v) != src.end());
        }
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
