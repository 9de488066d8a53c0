// The views of a known stereo frame: points projected by the program's own projection into a
// screen of the standard layout, each view compared with its golden image and measured: far
// points land on both pictures' centres, nearer ones move apart along the eyes' line, the left
// eye's copy to the right and the right eye's to the left, more the nearer they are.
// UPDATE_GOLDEN=1 writes new golden images (look at them before committing them).
#include "viewer/edclip/stereo_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
        host::write_png_rgb((keep / ("views_" + name + ".actual.png")).string(), picture.pixels, w,
                            h, error);
        host::write_png_rgb((keep / ("views_" + name + ".diff.png")).string(), diff.data(), w, h,
                            error);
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
    for (host::View v : {host::View::screen, host::View::parallel, host::View::cross,
                         host::View::anaglyph, host::View::left, host::View::right}) {
        SCOPED_TRACE(host::view_name(v));
        expect_golden(view(v), host::view_name(v));
    }
}

TEST_F(StereoViews, PairsAreRegisteredOnTheCentresAndNearerPointsMoveApart) {
    exact_scale();
    for (host::View v : {host::View::parallel, host::View::cross}) {
        SCOPED_TRACE(host::view_name(v));
        const host::ViewPicture p = view(v);
        ASSERT_GT(p.centre_distance, 0);
        const int half = p.width / 2;
        // Which half of the picture each eye's picture takes.
        const bool left_first = v == host::View::parallel;
        const int l0 = left_first ? 0 : half, l1 = left_first ? half : p.width;
        const int r0 = left_first ? half : 0, r1 = left_first ? p.width : half;
        const Spot far_l = find(p, kFar, l0, l1), far_r = find(p, kFar, r0, r1);
        ASSERT_GT(far_l.count, 0);
        ASSERT_GT(far_r.count, 0);
        EXPECT_DOUBLE_EQ(far_l.y, far_r.y);
        EXPECT_DOUBLE_EQ(std::abs(far_r.x - far_l.x), p.centre_distance);
        double previous = 0;
        for (std::uint32_t colour : {kBehind, kScreenPlane, kNear}) {
            const Spot l = find(p, colour, l0, l1), r = find(p, colour, r0, r1);
            ASSERT_GT(l.count, 0);
            ASSERT_GT(r.count, 0);
            const double left_shift = l.x - far_l.x, right_shift = r.x - far_r.x;
            EXPECT_GT(left_shift, previous) << std::hex << colour;
            EXPECT_NEAR(right_shift, -left_shift, 1.0) << std::hex << colour;
            // The markers lie on the eyes' line: they move along it and nowhere else.
            EXPECT_NEAR(l.y, far_l.y, 0.5);
            EXPECT_NEAR(r.y, far_r.y, 0.5);
            previous = left_shift;
        }
    }
}

TEST_F(StereoViews, TheWindowSizesAParallelPairByTheCopiesOfTheScreenPlane) {
    // At the default scale a point on the screen plane between the eyes is drawn at mid-height
    // of both viewports; the pair reports how far apart its two copies are.
    const host::ViewPicture p = view(host::View::parallel);
    const Spot l = find(p, kScreenPlane, 0, p.width / 2),
               r = find(p, kScreenPlane, p.width / 2, p.width);
    ASSERT_GT(l.count, 0);
    ASSERT_GT(r.count, 0);
    EXPECT_NEAR(r.x - l.x, p.fuse_distance, 2.0);
    EXPECT_LT(p.fuse_distance, p.centre_distance);
}

TEST_F(StereoViews, AnaglyphPutsTheLeftEyeInRedRightOfTheRightEyeInCyanForNearPoints) {
    const host::ViewPicture p = view(host::View::anaglyph);
    // The far point is seen by both eyes in one place, so it comes out white.
    const Spot far = find(p, 0xFFFFFF, 0, p.width);
    ASSERT_GT(far.count, 0);
    // The near marker's brightness is FF: its left copy in pure red, its right one in cyan.
    const Spot red = find(p, 0xFF0000, 0, p.width), cyan = find(p, 0x00FFFF, 0, p.width);
    ASSERT_GT(red.count, 0);
    ASSERT_GT(cyan.count, 0);
    EXPECT_GT(red.x, far.x);
    EXPECT_LT(cyan.x, far.x);
}

TEST_F(StereoViews, OneEyeIsShownWholeWithItsCentreWhereTheFarPointIs) {
    exact_scale();
    for (host::View v : {host::View::left, host::View::right}) {
        SCOPED_TRACE(host::view_name(v));
        const host::ViewPicture p = view(v);
        // The whole viewport, turned: 350 rows spread to square pixels across, its columns down.
        EXPECT_EQ(p.height, v == host::View::left ? 308 : 309);
        EXPECT_NEAR(p.width, 350 * 640 * 3 / (350.0 * 4), 2);
        EXPECT_EQ(p.centre_distance, 0);
        const Spot far = find(p, kFar, 0, p.width);
        ASSERT_GT(far.count, 0);
        // The far point sits at the image centre: xmidl = 109 columns from the viewport's left
        // edge, so 109 rows from the picture's top; and across, yinf = 237 is 237 rows from the
        // top of the screen, which the left eye's turn puts at the right.
        EXPECT_NEAR(far.y, v == host::View::left ? 109 : 639 - 528, 0.5);
        const double across = (v == host::View::left ? 349 - 237 : 237) * 640 * 3 / (350.0 * 4);
        EXPECT_NEAR(far.x, across, 0.75);
    }
}

TEST(EyeSeparation, TakesANumberFrom0To20AndNothingAroundIt) {
    const struct {
        const char* text;
        bool taken;
    } cases[] = {
        {"0", true},   {"6.2", true},  {"20", true},   {"-1", false},  {"20.5", false},
        {"", false},   {"5x", false},  {"nan", false}, {"inf", false}, {" 5", false},
        {"5 ", false}, {"\t5", false}, {"5\n", false},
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
