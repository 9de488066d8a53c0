// The views' names and what they do when the program has told no layout, or one that leaves an
// eye nothing on the screen: the screen is shown as drawn.
#include "platform/host/views.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/api/stereo.h"
#include "platform/host/options.h"

namespace {

TEST(Views, NamesReadBackAndTheWheelGoesRoundAllOfThem) {
    host::View v = host::View::screen;
    for (int i = 0; i < host::kViewCount; ++i) {
        host::View parsed{};
        ASSERT_TRUE(host::parse_view(host::view_name(v), parsed));
        EXPECT_EQ(parsed, v);
        EXPECT_EQ(host::step_view(host::step_view(v, 1), -1), v);
        v = host::step_view(v, 1);
    }
    EXPECT_EQ(v, host::View::screen);
    EXPECT_EQ(host::step_view(host::View::screen, -1), host::View::right);
    host::View unchanged = host::View::cross;
    EXPECT_FALSE(host::parse_view("Parallel", unchanged));
    EXPECT_FALSE(host::parse_view("", unchanged));
    EXPECT_EQ(unchanged, host::View::cross);
}

TEST(Views, WithoutAUsableLayoutEveryViewIsTheScreen) {
    std::vector<std::uint32_t> screen(640 * 350, 0x123456);
    // Until the program tells its layout.
    ASSERT_EQ(host::stereo_layout(), nullptr);
    const host::StereoLayout off_screen{{700, 0, 900, 349, 800, 237, 800, 174},
                                        {331, 0, 639, 349, 528, 237, 528, 174}};
    for (const host::StereoLayout* layout :
         {static_cast<const host::StereoLayout*>(nullptr), &off_screen}) {
        for (host::View v : {host::View::parallel, host::View::anaglyph, host::View::left}) {
            host::ViewMaker maker;
            host::ViewPicture p;
            maker.make(v, layout, screen.data(), 640, 350, p);
            EXPECT_EQ(p.pixels, screen.data()) << host::view_name(v);
            EXPECT_EQ(p.width, 640);
            EXPECT_EQ(p.aspect_w * 3, p.aspect_h * 4);
        }
    }
}

TEST(Views, TheProgramsCallReachesTheHost) {
    set_stereo_layout({0, 0, 307, 349, 109, 237, 109, 174}, {331, 0, 639, 349, 528, 237, 528, 175},
                      6.2);
    ASSERT_NE(host::stereo_layout(), nullptr);
    EXPECT_EQ(host::stereo_layout()->left, (host::EyeLayout{0, 0, 307, 349, 109, 237, 109, 174}));
    EXPECT_EQ(host::stereo_layout()->right,
              (host::EyeLayout{331, 0, 639, 349, 528, 237, 528, 175}));
}

TEST(Views, TheViewOptionTakesOnlyTheViewsNames) {
    const ProgramInfo program = {.name = "prog",
                                 .usage = "prog",
                                 .summary = "",
                                 .options_help = "",
                                 .value_options = nullptr,
                                 .flag_options = nullptr,
                                 .stereo_views = true};
    std::vector<std::string> ok = {"prog",    "--view=anaglyph", "--snapshot-view",
                                   "v.png",   "--anaglyph=grey", "--framing",
                                   "as-drawn"};
    std::vector<char*> argv;
    for (auto& w : ok) argv.push_back(w.data());
    host::HostOptions o;
    std::string error;
    ASSERT_TRUE(host::parse_options(static_cast<int>(argv.size()), argv.data(), program, o, error))
        << error;
    EXPECT_EQ(o.view, host::View::anaglyph);
    EXPECT_EQ(o.snapshot_view, "v.png");
    EXPECT_EQ(o.anaglyph, host::Anaglyph::grey);
    EXPECT_FALSE(o.framing);
    for (std::vector<std::string> bad : {std::vector<std::string>{"prog", "--view", "3d"},
                                         {"prog", "--anaglyph", "3d"},
                                         {"prog", "--framing=3d"}}) {
        argv.clear();
        for (auto& w : bad) argv.push_back(w.data());
        EXPECT_FALSE(
            host::parse_options(static_cast<int>(argv.size()), argv.data(), program, o, error));
        EXPECT_NE(error.find("'3d'"), std::string::npos) << error;
    }
}

}  // namespace

// Each method's pixel for one eye's colour alone and for both eyes' at once, worked out from its
// weights: a white line seen by one eye stays pure red or pure cyan in every method; where both
// eyes see a bright colour, the default keeps a colour of its own, where the pure method makes
// every one of them white.
TEST(Anaglyph, EachMethodMixesTheEyesColoursByItsWeights) {
    const std::uint32_t white = 0xFFFFFF, yellow = 0xFFFF55, blue = 0x5555FF;
    const struct {
        host::Anaglyph method;
        std::uint32_t left, right, shown;
    } cases[] = {
        {host::Anaglyph::dubois, white, 0, 0xFF0000},
        {host::Anaglyph::dubois, 0, white, 0x00FFFF},
        // red 0.437 * 255 + 0.449 * 255 + 0.164 * 85 - 0.011 * 255 - 0.032 * 255 - 0.007 * 85
        {host::Anaglyph::dubois, yellow, yellow, 0xE4FF30},
        {host::Anaglyph::dubois, blue, blue, 0x7052FF},
        {host::Anaglyph::half_colour, white, white, 0xFFFFFF},
        {host::Anaglyph::half_colour, yellow, blue, 0xEC55FF},
        {host::Anaglyph::grey, yellow, blue, 0xEC6868},
        {host::Anaglyph::pure, yellow, yellow, 0xFFFFFF},
        {host::Anaglyph::pure, blue, 0, 0xFF0000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host::anaglyph_pixel(c.method, c.left, c.right), c.shown)
            << host::anaglyph_name(c.method) << std::hex << " " << c.left << " " << c.right;
    }
    for (int i = 0; i < host::kAnaglyphCount; ++i) {
        host::Anaglyph parsed{};
        const auto method = static_cast<host::Anaglyph>(i);
        ASSERT_TRUE(host::parse_anaglyph(host::anaglyph_name(method), parsed));
        EXPECT_EQ(parsed, method);
    }
    host::Anaglyph unchanged = host::Anaglyph::grey;
    EXPECT_FALSE(host::parse_anaglyph("dubois ", unchanged));
    EXPECT_EQ(unchanged, host::Anaglyph::grey);
}
