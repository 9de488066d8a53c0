// The views of a known stereo frame: points projected by the program's own projection into a
// screen of the standard layout, each view compared with its golden image and measured: a point
// at the plane of convergence (by default the screen plane, where the fit puts the model's
// centre) meets, nearer ones move apart along the eyes' line with the left eye's copy to the
// right, farther ones with it to the left, more the farther they are from the plane.
// UPDATE_GOLDEN=1 writes new golden images (look at them before committing them).
#include "viewer/edclip/stereo_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/picture_scale.h"
#include "platform/host/snapshot.h"
#include "platform/host/views.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/qmath/qmath.h"

namespace {

constexpr int kW = 640, kH = 350;
constexpr std::uint32_t kFar = 0xFFFFFF, kScreenPlane = 0xFF5555, kNear = 0x55FF55,
                        kBehind = 0xFFFF55, kGlyph = 0x55FFFF;

// The 640x350 screen with the default settings, as SetScalars leaves it, at the given scale:
// the default scale of 20 and more pixels a unit, or 10, at which a point 2000 units away
// lands exactly on the centres (at 20 it lands a row off: no QFloat is far enough).
void standard_layout(float x_scale, float y_scale) {
    scalex = x_scale;
    scaley = y_scale;
    xmid = 319;
    ymid = 174;
    yinf = 237;
    xmidl = 109;
    xmidr = 528;
    LScreenMask = {0, 349, 0, 307};
    RScreenMask = {0, 349, 331, 639};
    QSetScalars();
    TellStereoLayout();
}

struct Frame {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kW * kH, 0);

    void plot(const Pixel& p, const Box& mask, std::uint32_t colour, int radius) {
        for (int y = p.y - radius; y <= p.y + radius; ++y)
            for (int x = p.x - radius; x <= p.x + radius; ++x)
                if (y >= mask.top && y <= mask.bottom && x >= mask.left && x <= mask.right)
                    pixels[static_cast<std::size_t>(y) * kW + x] = colour;
    }
    void point(double x, double y, double z, std::uint32_t colour, int radius) {
        const QPoint p = {QConFloat(x), QConFloat(y), QConFloat(z)};
        Pixel l{}, r{};
        QProject(p, l, r);
        plot(l, LScreenMask, colour, radius);
        plot(r, RScreenMask, colour, radius);
    }
    // A stroke from (x0, y0) to (x1, y1) at depth z.
    void stroke(double x0, double y0, double x1, double y1, double z) {
        for (int i = 0; i <= 100; ++i)
            point(x0 + (x1 - x0) * i / 100, y0 + (y1 - y0) * i / 100, z, kGlyph, 0);
    }
};

// Markers on the axis between the eyes at four depths, and a letter F standing in the model's
// x-y plane (x to the right, y downward), which reads the right way round only when a picture
// is upright and not mirrored.
Frame known_frame() {
    Frame f;
    f.point(0, 0, 2000, kFar, 2);
    f.point(0, 0, 16, kBehind, 2);
    f.point(0, 0, 0, kScreenPlane, 2);
    f.point(0, 0, -12, kNear, 2);
    f.stroke(1.5, -4.5, 1.5, -1.5, 8);
    f.stroke(1.5, -4.5, 3.5, -4.5, 8);
    f.stroke(1.5, -3.0, 3.0, -3.0, 8);
    return f;
}

struct Spot {
    double x = 0, y = 0;
    int count = 0;
};

// Centre of the pixels of one colour within columns [x0, x1).
Spot find(const host::ViewPicture& p, std::uint32_t colour, int x0, int x1) {
    Spot s;
    for (int y = 0; y < p.height; ++y)
        for (int x = x0; x < x1; ++x)
            if (p.pixels[static_cast<std::size_t>(y) * p.width + x] == colour) {
                s.x += x;
                s.y += y;
                ++s.count;
            }
    if (s.count) {
        s.x /= s.count;
        s.y /= s.count;
    }
    return s;
}

void expect_golden(const host::ViewPicture& picture, const std::string& name) {
    const std::string golden = std::string(GOLDEN_DIR) + "/views_" + name + ".png";
    std::string error;
    if (std::getenv("UPDATE_GOLDEN")) {
        ASSERT_TRUE(
            host::write_png_rgb(golden, picture.pixels, picture.width, picture.height, error))
            << error;
        return;
    }
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(host::read_png_rgb(golden, w, h, rgb, error)) << error;
    ASSERT_EQ(w, picture.width) << name;
    ASSERT_EQ(h, picture.height) << name;
    std::vector<std::uint32_t> diff(static_cast<std::size_t>(w) * h, 0);
    int differing = 0;
    for (std::size_t i = 0; i < diff.size(); ++i) {
        const std::uint32_t want = (std::uint32_t{rgb[3 * i]} << 16) |
                                   (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
        if (want != picture.pixels[i]) {
            diff[i] = 0xFF00FF;
            ++differing;
        }
    }
    if (differing) {
        const std::filesystem::path keep = std::filesystem::path(BUILD_DIR) / "golden-failures";
        std::filesystem::create_directories(keep);
        EXPECT_TRUE(host::write_png_rgb((keep / ("views_" + name + ".actual.png")).string(),
                                        picture.pixels, w, h, error))
            << error;
        EXPECT_TRUE(host::write_png_rgb((keep / ("views_" + name + ".diff.png")).string(),
                                        diff.data(), w, h, error))
            << error;
    }
    EXPECT_EQ(differing, 0) << name << " differs from " << golden << "; actual and difference in "
                            << BUILD_DIR << "/golden-failures";
}

class StereoViews : public ::testing::Test {
  protected:
    void SetUp() override {
        standard_layout(27.95625f, 20.358334f);
        frame = known_frame();
    }
    void exact_scale() {
        standard_layout(10.0f, 10.0f);
        frame = known_frame();
    }
    host::ViewPicture view(host::View v) {
        host::ViewPicture p;
        maker.make(v, host::stereo_layout(), frame.pixels.data(), kW, kH, p);
        return p;
    }
    Frame frame;
    host::ViewMaker maker;
};

TEST_F(StereoViews, EveryViewMatchesItsGoldenImage) {
    for (int i = 0; i < host::kViewCount; ++i) {
        const auto v = static_cast<host::View>(i);
        SCOPED_TRACE(host::view_name(v));
        expect_golden(view(v), host::view_name(v));
    }
}

// A picture copied out of the maker, which reuses its room for the next one.
struct Picture {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    std::uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
    bool operator==(const Picture&) const = default;
};
Picture copy(const host::ViewPicture& p) {
    return {std::vector<std::uint32_t>(p.pixels,
                                       p.pixels + static_cast<std::size_t>(p.width) * p.height),
            p.width, p.height};
}

// The wiggle view's two pictures are each eye's alone, on the anaglyph's frame: the screen
// plane's marker at the same place in both, the near marker's copies apart with the left eye's
// to the right. Every packed view lays exactly these two pictures out, the left eye's (or,
// swapped, the right eye's) first: above, on the even rows, columns or cells.
TEST_F(StereoViews, PackedViewsLayOutTheWigglePictures) {
    host::ViewOptions frame0, frame1;
    frame1.wiggle_frame = 1;
    host::ViewPicture p;
    maker.make(host::View::wiggle, host::stereo_layout(), frame.pixels.data(), kW, kH, p, frame0);
    const Picture left = copy(p);
    maker.make(host::View::wiggle, host::stereo_layout(), frame.pixels.data(), kW, kH, p, frame1);
    const Picture right = copy(p);
    const host::ViewPicture anaglyph = view(host::View::anaglyph);
    ASSERT_EQ(left.width, anaglyph.width);
    ASSERT_EQ(left.height, anaglyph.height);
    const host::ViewPicture shown{left.pixels.data(), left.width, left.height};
    const host::ViewPicture shown_right{right.pixels.data(), right.width, right.height};
    const Spot plane_l = find(shown, kScreenPlane, 0, left.width),
               plane_r = find(shown_right, kScreenPlane, 0, right.width);
    ASSERT_GT(plane_l.count, 0);
    EXPECT_EQ(plane_l.x, plane_r.x);
    EXPECT_EQ(plane_l.y, plane_r.y);
    EXPECT_GT(find(shown, kNear, 0, left.width).x, find(shown_right, kNear, 0, right.width).x);

    const int frame_w = left.width, frame_h = left.height;
    // The wiggle pictures keep a screen pixel a picture pixel, as every upright view does: a
    // screen row across, a screen column down, shown at the screen's shape.
    EXPECT_EQ(static_cast<long long>(p.aspect_w) * frame_h * 4 * kH,
              static_cast<long long>(p.aspect_h) * frame_w * 3 * kW);
    for (bool swapped : {false, true}) {
        host::ViewOptions options;
        options.swap_eyes = swapped;
        maker.make(host::View::over_under, host::stereo_layout(), frame.pixels.data(), kW, kH, p,
                   options);
        const Picture& first = swapped ? right : left;
        const Picture& second = swapped ? left : right;
        ASSERT_EQ(p.width, frame_w);
        ASSERT_EQ(p.height, 2 * frame_h);
        EXPECT_FALSE(p.interlaced);
        int wrong = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                wrong += p.pixels[static_cast<std::size_t>(y) * p.width + x] !=
                         (y < frame_h ? first : second).at(x, y % frame_h);
        EXPECT_EQ(wrong, 0) << (swapped ? "swapped" : "");
    }
    // The interlaced views are made of display pixels: each eye's picture scaled to square pixels
    // as the window scales any picture: with no room one row a screen column, in a room a little
    // more than four times the frame's width and three times its height whole blocks of 4 x 3 (a
    // shape 3 % from the screen's), in a square room sharp-bilinear across its width; then its
    // rows, columns or cells laid out.
    const int square_w = static_cast<int>(std::lround(frame_w * 3.0 * kW / (4.0 * kH)));
    const struct {
        host::View view;
        bool (*first)(int x, int y);
    } cases[] = {
        {host::View::rows, [](int, int y) { return y % 2 == 0; }},
        {host::View::columns, [](int x, int) { return x % 2 == 0; }},
        {host::View::checkerboard, [](int x, int y) { return (x + y) % 2 == 0; }},
    };
    const struct {
        int fit_w, fit_h, width, height;
    } rooms[] = {{0, 0, square_w, frame_h},
                 {42 * frame_w / 10, 31 * frame_h / 10, 4 * frame_w, 3 * frame_h},
                 {1000, 1000, 1000, 1000 * frame_h * 4 * kH / (frame_w * 3 * kW)}};
    for (bool swapped : {false, true})
        for (const auto& room : rooms) {
            host::ViewOptions options;
            options.swap_eyes = swapped;
            options.fit_w = room.fit_w;
            options.fit_h = room.fit_h;
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(host::view_name(c.view)) + (swapped ? " swapped" : "") +
                             " in room " + std::to_string(room.fit_w));
                Picture eyes[2];
                for (int eye = 0; eye < 2; ++eye) {
                    const Picture& from = (eye == 0) != swapped ? left : right;
                    eyes[eye] = {std::vector<std::uint32_t>(static_cast<std::size_t>(room.width) *
                                                            room.height),
                                 room.width, room.height};
                    host::PictureScaler scaler;
                    scaler.scale(from.pixels.data(), from.width, from.height, room.width,
                                 room.height, {0, 0, room.width, room.height},
                                 eyes[eye].pixels.data(), room.width);
                }
                maker.make(c.view, host::stereo_layout(), frame.pixels.data(), kW, kH, p, options);
                ASSERT_EQ(p.width, room.width);
                ASSERT_EQ(p.height, room.height);
                EXPECT_TRUE(p.interlaced);
                EXPECT_EQ(p.aspect_w * p.height, p.aspect_h * p.width);
                int wrong = 0;
                for (int y = 0; y < p.height; ++y)
                    for (int x = 0; x < p.width; ++x)
                        wrong += p.pixels[static_cast<std::size_t>(y) * p.width + x] !=
                                 eyes[c.first(x, y) ? 0 : 1].at(x, y);
                EXPECT_EQ(wrong, 0);
            }
        }
    for (bool swapped : {false, true}) {
        host::ViewOptions options;
        options.swap_eyes = swapped;
        options.wiggle_ms_left = 50;
        const Picture& first = swapped ? right : left;
        maker.make(host::View::wiggle, host::stereo_layout(), frame.pixels.data(), kW, kH, p,
                   options);
        EXPECT_TRUE(copy(p) == first) << "wiggle" << (swapped ? " swapped" : "");
        EXPECT_EQ(p.changes_in_ms, 50) << "the wiggle view changes when its picture's time is up";
        maker.make(host::View::anaglyph, host::stereo_layout(), frame.pixels.data(), kW, kH, p,
                   options);
        EXPECT_EQ(p.changes_in_ms, 0) << "only the wiggle view changes by itself";
    }
}

// The copies of the screen plane's marker, where the fitted model's centre stands, lie exactly
// one pair spacing apart; points behind it farther apart for parallel eyes (nearer for crossed
// ones), points in front nearer (farther), the more so the farther they are from the plane.
TEST_F(StereoViews, PairsPutTheScreenPlaneOnePairSpacingApart) {
    for (bool scale_of_ten : {false, true}) {
        if (scale_of_ten) exact_scale();
        for (host::View v : {host::View::parallel, host::View::cross}) {
            SCOPED_TRACE(host::view_name(v));
            const host::ViewPicture p = view(v);
            ASSERT_GT(p.pair_spacing, 0);
            const int half = p.width / 2;
            // Far points drift apart in a parallel pair and together in a crossed one.
            const double sign = v == host::View::parallel ? 1 : -1;
            double previous = 1e9;
            for (std::uint32_t colour : {kFar, kBehind, kScreenPlane, kNear}) {
                const Spot a = find(p, colour, 0, half), b = find(p, colour, half, p.width);
                ASSERT_GT(a.count, 0);
                ASSERT_GT(b.count, 0);
                EXPECT_DOUBLE_EQ(a.y, b.y) << std::hex << colour;
                const double parallax = sign * (b.x - a.x - p.pair_spacing);
                if (colour == kScreenPlane)
                    EXPECT_EQ(parallax, 0);
                else
                    EXPECT_LT(parallax, previous) << std::hex << colour;
                previous = parallax;
            }
        }
    }
}

// Swapped, the pairs and the single eyes become each other; the screen stays as drawn.
TEST_F(StereoViews, SwappedEyesTurnEachViewIntoItsMirror) {
    host::ViewOptions swapped;
    swapped.swap_eyes = true;
    const struct {
        host::View view, mirror;
    } cases[] = {{host::View::parallel, host::View::cross},
                 {host::View::cross, host::View::parallel},
                 {host::View::left, host::View::right},
                 {host::View::right, host::View::left},
                 {host::View::screen, host::View::screen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(host::view_name(c.view));
        host::ViewPicture p;
        maker.make(c.view, host::stereo_layout(), frame.pixels.data(), kW, kH, p, swapped);
        const Picture got = copy(p);
        EXPECT_TRUE(got == copy(view(c.mirror)));
    }
}

// The television modes squeeze each eye's picture to half its width (height) on a half of a 16:9
// picture: every lit pixel of an eye's picture still lights its pixel of the half, and the
// screen plane's marker stands at the same place in both halves.
TEST_F(StereoViews, SqueezedHalvesKeepEveryLitPixelOnASixteenByNineScreen) {
    host::ViewOptions frame1;
    frame1.wiggle_frame = 1;
    host::ViewPicture p;
    maker.make(host::View::wiggle, host::stereo_layout(), frame.pixels.data(), kW, kH, p);
    const Picture eyes[2] = {copy(p), (maker.make(host::View::wiggle, host::stereo_layout(),
                                                  frame.pixels.data(), kW, kH, p, frame1),
                                       copy(p))};
    for (bool across : {true, false}) {
        const host::View v = across ? host::View::sbs_half : host::View::over_under_half;
        SCOPED_TRACE(host::view_name(v));
        const Picture tv = copy(view(v));
        const host::ViewPicture shown = view(v);
        EXPECT_EQ(shown.aspect_w * 9 / 16, shown.aspect_h);
        // Each half unsqueezed is as large as the whole, a picture pixel a screen pixel: a screen
        // row (across) 3/350 wide on the display to a screen column's (down) 4/640.
        EXPECT_NEAR(tv.width * 3.0 * kW / (4.0 * kH) / tv.height, 16.0 / 9, 0.01);
        const int half_w = across ? tv.width / 2 : tv.width,
                  half_h = across ? tv.height : tv.height / 2;
        // The eye's frame stands in the middle of its widened (heightened) frame.
        const int full_w = across ? 2 * half_w : half_w, full_h = across ? half_h : 2 * half_h;
        const int pad_x = (full_w - eyes[0].width) / 2, pad_y = (full_h - eyes[0].height) / 2;
        ASSERT_GE(pad_x, 0);
        ASSERT_GE(pad_y, 0);
        Spot plane[2];
        for (int eye = 0; eye < 2; ++eye) {
            int lost = 0, lit = 0;
            for (int y = 0; y < eyes[eye].height; ++y)
                for (int x = 0; x < eyes[eye].width; ++x) {
                    if (eyes[eye].at(x, y) == 0) continue;
                    ++lit;
                    const int hx = across ? (x + pad_x) / 2 + eye * half_w : x + pad_x;
                    const int hy = across ? y + pad_y : (y + pad_y) / 2 + eye * half_h;
                    lost += tv.at(hx, hy) == 0;
                }
            EXPECT_GT(lit, 100);
            EXPECT_EQ(lost, 0) << "eye " << eye;
            const host::ViewPicture half{tv.pixels.data(), tv.width, tv.height};
            plane[eye] = across ? find(half, kScreenPlane, eye * half_w, (eye + 1) * half_w)
                                : find(half, kScreenPlane, 0, tv.width);
        }
        if (across) {
            EXPECT_DOUBLE_EQ(plane[1].x - plane[0].x, half_w);
            EXPECT_DOUBLE_EQ(plane[1].y, plane[0].y);
        }
    }
}

// With the eyes together both pictures are one: every interlaced view is that picture.
TEST(StereoViewsEyesTogether, InterlacedViewsAreTheOnePicture) {
    ASSERT_TRUE(SetEyeSeparation("0"));
    standard_layout(27.95625f, 20.358334f);
    const Frame f = known_frame();
    host::ViewMaker maker;
    host::ViewPicture p;
    maker.make(host::View::wiggle, host::stereo_layout(), f.pixels.data(), kW, kH, p);
    // At square pixels, as the interlaced views are made.
    Picture one;
    host::square_pixels(p, one.pixels, one.width, one.height);
    for (host::View v : {host::View::rows, host::View::columns, host::View::checkerboard}) {
        maker.make(v, host::stereo_layout(), f.pixels.data(), kW, kH, p);
        EXPECT_TRUE(copy(p) == one) << host::view_name(v);
    }
    ASSERT_TRUE(SetEyeSeparation("6.2"));
}

// One marker on the axis between the eyes at depth z, of brightness FF.
Frame marker_at(double z) {
    Frame f;
    f.point(0, 0, z, kScreenPlane, 2);
    return f;
}

// The anaglyph of a frame, each eye's strongest component alone: its white, red and cyan pixels.
struct Anaglyph {
    int white = 0, red = 0, cyan = 0;
    double red_x = 0, cyan_x = 0;
};
Anaglyph anaglyph_of(const Frame& f) {
    host::ViewMaker maker;
    host::ViewPicture p;
    host::ViewOptions pure;
    pure.anaglyph = host::Anaglyph::pure;
    maker.make(host::View::anaglyph, host::stereo_layout(), f.pixels.data(), kW, kH, p, pure);
    const Spot w = find(p, 0xFFFFFF, 0, p.width), r = find(p, 0xFF0000, 0, p.width),
               c = find(p, 0x00FFFF, 0, p.width);
    return {w.count, r.count, c.count, r.x, c.x};
}

// A marker where the two copies meet shows whole in both glasses' colours at once (white), with
// no red or cyan copy; elsewhere the left eye's copy is red, the right eye's cyan, the red one to
// the right for points in front of the plane.
TEST_F(StereoViews, AnaglyphMakesTheScreenPlaneMeetWithTheLeftEyeInRed) {
    const Anaglyph plane = anaglyph_of(marker_at(0));
    EXPECT_GT(plane.white, 0);
    EXPECT_EQ(plane.red + plane.cyan, 0);
    const Anaglyph near = anaglyph_of(marker_at(-12)), far = anaglyph_of(marker_at(16));
    for (const Anaglyph& a : {near, far}) {
        EXPECT_EQ(a.white, 0);
        EXPECT_GT(a.red, 0);
        EXPECT_EQ(a.red, a.cyan);
    }
    EXPECT_GT(near.red_x, near.cyan_x);
    EXPECT_LT(far.red_x, far.cyan_x);
}

// Each pair of glasses sees each eye's copy in the colour its filter passes (each eye's brightest
// component alone): a near marker's left copy, to the right, in the left filter's colour, the
// right copy in the other; where the copies meet, white.
TEST(StereoGlasses, EachEyesCopyTakesItsFiltersColour) {
    standard_layout(27.95625f, 20.358334f);
    const struct {
        host::Glasses glasses;
        std::uint32_t left, right;
    } cases[] = {{host::Glasses::red_cyan, 0xFF0000, 0x00FFFF},
                 {host::Glasses::green_magenta, 0x00FF00, 0xFF00FF},
                 {host::Glasses::amber_blue, 0xFFFF00, 0x0000FF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(host::glasses_name(c.glasses));
        host::ViewOptions options;
        options.glasses = c.glasses;
        options.anaglyph = host::Anaglyph::pure;
        host::ViewMaker maker;
        host::ViewPicture p;
        const Frame near = marker_at(-12), plane = marker_at(0);
        maker.make(host::View::anaglyph, host::stereo_layout(), near.pixels.data(), kW, kH, p,
                   options);
        const Spot l = find(p, c.left, 0, p.width), r = find(p, c.right, 0, p.width);
        EXPECT_GT(l.count, 0);
        EXPECT_EQ(l.count, r.count);
        EXPECT_GT(l.x, r.x);
        EXPECT_EQ(find(p, 0xFFFFFF, 0, p.width).count, 0);
        maker.make(host::View::anaglyph, host::stereo_layout(), plane.pixels.data(), kW, kH, p,
                   options);
        EXPECT_GT(find(p, 0xFFFFFF, 0, p.width).count, 0);
        EXPECT_EQ(find(p, c.left, 0, p.width).count + find(p, c.right, 0, p.width).count, 0);
    }
}

// The plane the program names meets, in the anaglyph and one pair spacing apart in the pairs:
// infinity puts the image centres together, 48 units from the eyes the plane 16 units behind
// the screen, 20 units the plane 12 in front of it.
TEST(StereoConvergence, TheNamedPlaneMeets) {
    const struct {
        const char* convergence;
        double z;  // the plane's depth
    } cases[] = {{"infinity", 2000}, {"48", 16}, {"32", 0}, {"20", -12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.convergence);
        ASSERT_TRUE(SetConvergence(c.convergence));
        standard_layout(10.0f, 10.0f);
        const Frame f = marker_at(c.z);
        const Anaglyph a = anaglyph_of(f);
        EXPECT_GT(a.white, 0);
        EXPECT_EQ(a.red + a.cyan, 0);
        host::ViewMaker maker;
        host::ViewPicture pair;
        maker.make(host::View::cross, host::stereo_layout(), f.pixels.data(), kW, kH, pair);
        const Spot l = find(pair, kScreenPlane, 0, pair.width / 2),
                   r = find(pair, kScreenPlane, pair.width / 2, pair.width);
        EXPECT_DOUBLE_EQ(r.x - l.x, pair.pair_spacing);
        EXPECT_EQ(anaglyph_of(marker_at(c.z == 0 ? 16 : 0)).white, 0);
    }
    EXPECT_FALSE(SetConvergence("0.5"));
    EXPECT_FALSE(SetConvergence("2001"));
    EXPECT_FALSE(SetConvergence("far"));
    EXPECT_FALSE(SetConvergence(""));
}

TEST_F(StereoViews, OneEyeIsShownWholeWithItsCentreWhereTheFarPointIs) {
    exact_scale();
    for (host::View v : {host::View::left, host::View::right}) {
        SCOPED_TRACE(host::view_name(v));
        const host::ViewPicture p = view(v);
        // The whole viewport, turned: its 350 rows across, its columns down, and its shape on the
        // display the screen's: a row 3/350 high, a column 4/640 wide.
        EXPECT_EQ(p.height, v == host::View::left ? 308 : 309);
        EXPECT_EQ(p.width, 350);
        EXPECT_EQ(static_cast<long long>(p.aspect_w) * p.height * 4 * kH,
                  static_cast<long long>(p.aspect_h) * p.width * 3 * kW);
        EXPECT_EQ(p.pair_spacing, 0);
        const Spot far = find(p, kFar, 0, p.width);
        ASSERT_GT(far.count, 0);
        // The far point sits at the image centre: xmidl = 109 columns from the viewport's left
        // edge, so 109 rows from the picture's top; and across, yinf = 237 is 237 rows from the
        // top of the screen, which the left eye's turn puts at the right.
        EXPECT_NEAR(far.y, v == host::View::left ? 109 : 639 - 528, 0.5);
        EXPECT_NEAR(far.x, v == host::View::left ? 349 - 237 : 237, 0.5);
    }
}

TEST(EyeSeparation, TakesANumberFrom0To20AndNothingAroundIt) {
    const struct {
        const char* text;
        bool taken;
    } cases[] = {
        {"0", true},   {"6.2", true},  {"20", true},   {"-1", false},   {"20.5", false},
        {"", false},   {"5x", false},  {"nan", false}, {"inf", false},  {" 5", false},
        {"5 ", false}, {"\t5", false}, {"5\n", false}, {"0x10", false}, {"0x1p3", false},
        {"1e1", true}, {"+5", true},
    };
    for (const auto& c : cases) {
        QHalfEyeSep = 12345;
        EXPECT_EQ(SetEyeSeparation(c.text), c.taken) << "'" << c.text << "'";
        if (!c.taken) {
            EXPECT_EQ(QHalfEyeSep, 12345) << "'" << c.text << "'";
        }
    }
    ASSERT_TRUE(SetEyeSeparation("6.2"));
    EXPECT_EQ(QHalfEyeSep, QConFloat(3.1L));
}

}  // namespace
