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
    EXPECT_EQ(host::step_view(host::View::screen, -1), host::View::wiggle);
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
    set_stereo_layout({0, 0, 307, 349, 109, 237, 109, 174}, {331, 0, 639, 349, 528, 237, 528, 175});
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
    std::vector<std::string> ok = {
        "prog",        "--view=over-under-half", "--snapshot-view", "v.mpo",
        "--swap-eyes", "--record-view",          "frames",          "--glasses=amber-blue"};
    std::vector<char*> argv;
    for (auto& w : ok) argv.push_back(w.data());
    host::HostOptions o;
    std::string error;
    ASSERT_TRUE(host::parse_options(static_cast<int>(argv.size()), argv.data(), program, o, error))
        << error;
    EXPECT_EQ(o.view, host::View::over_under_half);
    EXPECT_EQ(o.snapshot_view, "v.mpo");
    EXPECT_TRUE(o.swap_eyes);
    EXPECT_EQ(o.record_view, "frames");
    EXPECT_EQ(o.glasses, host::Glasses::amber_blue);
    std::vector<std::string> bad = {"prog", "--view", "3d"};
    argv.clear();
    for (auto& w : bad) argv.push_back(w.data());
    EXPECT_FALSE(
        host::parse_options(static_cast<int>(argv.size()), argv.data(), program, o, error));
    EXPECT_NE(error.find("'3d'"), std::string::npos) << error;
    EXPECT_NE(error.find("checkerboard or wiggle"), std::string::npos) << error;
    std::vector<std::string> bad_glasses = {"prog", "--glasses", "red-blue"};
    argv.clear();
    for (auto& w : bad_glasses) argv.push_back(w.data());
    EXPECT_FALSE(
        host::parse_options(static_cast<int>(argv.size()), argv.data(), program, o, error));
    EXPECT_NE(error.find("'red-blue'"), std::string::npos) << error;
}

}  // namespace
