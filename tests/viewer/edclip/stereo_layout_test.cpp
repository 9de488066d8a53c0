// The views of a known stereo frame: points projected by the program's own projection into a
// screen of the standard layout, each view compared with its golden image and measured: a point
// at the plane of convergence (by default the screen plane, where the fit puts the model's
// centre) meets, nearer ones move apart along the eyes' line with the left eye's copy to the
// right, farther ones with it to the left, more the farther they are from the plane.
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
    for (host::View v : {host::View::screen, host::View::parallel, host::View::cross,
                         host::View::anaglyph, host::View::left, host::View::right}) {
        SCOPED_TRACE(host::view_name(v));
        expect_golden(view(v), host::view_name(v));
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
    host::select_anaglyph(host::Anaglyph::pure);
    maker.make(host::View::anaglyph, host::stereo_layout(), f.pixels.data(), kW, kH, p);
    host::select_anaglyph(host::Anaglyph::dubois);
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
        // The whole viewport, turned: 350 rows spread to square pixels across, its columns down.
        EXPECT_EQ(p.height, v == host::View::left ? 308 : 309);
        EXPECT_NEAR(p.width, 350 * 640 * 3 / (350.0 * 4), 2);
        EXPECT_EQ(p.pair_spacing, 0);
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
