// The start-up constants the views for today's eyes choose once the model is fitted: every
// shipped model and a tall one whole and centred in the anaglyph, its parallax spread within
// 1/30 of the picture's width; the screen as drawn, and --framing as-drawn, keep every constant;
// a separation given holds; a depth past comfort is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/views.h"
#include "tests/support/default_screen.h"
#include "tests/support/model_fixture.h"
#include "viewer/edclip/edclip.h"
#include "viewer/edclip/stereo_layout.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

namespace {

constexpr int kW = 640, kH = 350;
constexpr QFloat kFitSize = 12582912;  // 12.0

// The screen constants as SetScalars leaves them with the shipped settings, and the program's
// own separation, then the model loaded and fitted as start-up does, in the view given.
void StartIn(host::View view, bool framing, const std::string& model) {
    // The store's lists empty, as a fresh start has them (the lists are taken from the heap
    // once, at the first load).
    NumEdges = 0;
    NumFaces = 0;
    DefaultScreenConstants();
    LScreenMask = {0, 349, 0, 307};
    RScreenMask = {0, 349, 331, 639};
    TheSeparationChoice = SeparationChoice::Program;
    ChooseHalfEyeSep(3.1);
    QSetScalars();
    TellStereoLayout();
    host::select_view(view);
    host::select_framing(framing);
    StartAndLoad(model.c_str());
    AutoScaleAndCenter(kFitSize);
}

std::vector<std::string> Models() {
    std::vector<std::string> names;
    for (const char* m :
         {"shuttle", "cube", "icosahedron", "teapot", "tetrahedron", "torus", "triangle"})
        names.push_back(std::string(SOURCE_DIR "/models/") + m + ".sim");
    names.push_back(SOURCE_DIR "/tests/support/tower.sim");
    return names;
}

struct Constants {
    float sx, sy;
    int l, r, inf;
    QFloat e;
    bool operator==(const Constants&) const = default;
};
Constants Now() { return {scalex, scaley, xmidl, xmidr, yinf, QHalfEyeSep}; }

TEST(ViewsForTodaysEyes, ShowEveryModelWholeCentredAndComfortable) {
    for (const std::string& model : Models()) {
        SCOPED_TRACE(model);
        StartIn(host::View::anaglyph, true, model);
        SuitTheView();
        EXPECT_LE(QHalfEyeSep, QConFloat(3.1L));
        // Every point of both eyes into a screen, each within its eye's viewport; the anaglyph
        // of that screen then shows the model as the program would draw its points.
        std::vector<std::uint32_t> screen(kW * kH, 0);
        struct Depth {
            QFloat z;
            int parallax_rows;
        };
        std::vector<Depth> depths;
        const host::StereoLayout& told = *host::stereo_layout();
        for (int i = obj->StartPoint; i < obj->StartPoint + obj->NumPoints; ++i) {
            const QFloat* p = QPList[IList[i]];
            Pixel l{}, r{};
            QProject(p, l, r);
            ASSERT_TRUE(l.x >= LScreenMask.left && l.x <= LScreenMask.right && l.y >= 0 &&
                        l.y < kH);
            ASSERT_TRUE(r.x >= RScreenMask.left && r.x <= RScreenMask.right && r.y >= 0 &&
                        r.y < kH);
            screen[static_cast<std::size_t>(l.y) * kW + l.x] = 0xFFFFFF;
            screen[static_cast<std::size_t>(r.y) * kW + r.x] = 0xFFFFFF;
            // Along the eyes' line each copy from its eye's zero point: the left eye's picture
            // runs up the rows, the right eye's down them.
            depths.push_back({p[2], (r.y - told.right.zero_y) - (told.left.zero_y - l.y)});
        }
        host::ViewMaker maker;
        host::ViewPicture a;
        maker.make(host::View::anaglyph, &told, screen.data(), kW, kH, a);
        int x0 = a.width, x1 = -1, y0 = a.height, y1 = -1;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (a.pixels[static_cast<std::size_t>(y) * a.width + x] != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, 0);
        EXPECT_GE(x0, 2);
        EXPECT_GE(y0, 2);
        EXPECT_LE(x1, a.width - 3);
        EXPECT_LE(y1, a.height - 3);
        EXPECT_NEAR((x0 + x1) / 2.0, (a.width - 1) / 2.0, a.width / 10.0);
        EXPECT_NEAR((y0 + y1) / 2.0, (a.height - 1) / 2.0, a.height / 10.0);
        // The spread between the nearest and the farthest 3 % of the points, in the picture's
        // columns (one a screen row).
        std::sort(depths.begin(), depths.end(),
                  [](const Depth& p, const Depth& q) { return p.z < q.z; });
        const std::size_t n = std::max<std::size_t>(1, depths.size() * 3 / 100);
        double near = 0, far = 0;
        for (std::size_t i = 0; i < n; ++i) {
            near += depths[i].parallax_rows;
            far += depths[depths.size() - 1 - i].parallax_rows;
        }
        const double spread = (far - near) / n;
        EXPECT_LE(spread, a.width / 30.0);
    }
}

// The screen shows what the program draws, and --framing as-drawn keeps its constants in a view
// for today's eyes: nothing changes, and the layout is not told again.
TEST(ViewsForTodaysEyes, TheScreenAndTheConstantsAsDrawnKeepEveryConstant) {
    const std::string tower = SOURCE_DIR "/tests/support/tower.sim";
    for (const auto& [view, framing] :
         {std::pair{host::View::screen, true}, std::pair{host::View::anaglyph, false}}) {
        StartIn(view, framing, tower);
        const Constants before = Now();
        const host::StereoLayout told = *host::stereo_layout();
        SuitTheView();
        EXPECT_EQ(Now(), before) << host::view_name(view);
        EXPECT_EQ(*host::stereo_layout(), told);
    }
}

// A separation given holds in a framed view; --eye-separation auto chooses one in any view,
// the screen too, but frames only the views for today's eyes.
TEST(ViewsForTodaysEyes, AGivenSeparationHoldsAndAutoChoosesInAnyView) {
    const std::string tower = SOURCE_DIR "/tests/support/tower.sim";
    StartIn(host::View::parallel, true, tower);
    ASSERT_TRUE(SetEyeSeparation("4"));
    SuitTheView();
    EXPECT_EQ(QHalfEyeSep, QConFloat(2.0L));
    EXPECT_EQ(xmidl, 153);
    EXPECT_EQ(xmidr, 485);
    EXPECT_DOUBLE_EQ(host::stereo_layout()->eye_separation, 4.0);

    StartIn(host::View::screen, true, tower);
    ASSERT_TRUE(SetEyeSeparation("auto"));
    const Constants before = Now();
    SuitTheView();
    EXPECT_LT(QHalfEyeSep, before.e);
    EXPECT_GT(QHalfEyeSep, 0);
    EXPECT_EQ(xmidl, before.l);
    EXPECT_EQ(scalex, before.sx);
    // The centre between the eyes stays at mid-height.
    EXPECT_EQ(yinf, ymid + static_cast<int>(scaley * ScreenHalfEyeSep));
}

// A convergence or separation given that puts the parallax past 1/15 of the picture's width
// is kept, and named on standard error in one line with what would be comfortable.
TEST(ViewsForTodaysEyes, ADepthPastComfortIsNamedInOneLine) {
    const struct {
        const char* separation;
        const char* convergence;
        const char* advice;  // in the line; null: no line
    } cases[] = {
        {nullptr, "32", nullptr},
        {nullptr, "infinity", "a convergence from"},
        {"20", "32", "an eye separation up to"},
        {"0.5", "infinity", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.separation ? c.separation : "auto") + " " + c.convergence);
        StartIn(host::View::anaglyph, true, SOURCE_DIR "/models/torus.sim");
        if (c.separation) {
            ASSERT_TRUE(SetEyeSeparation(c.separation));
        }
        ASSERT_TRUE(SetConvergence(c.convergence));
        testing::internal::CaptureStderr();
        SuitTheView();
        const std::string said = testing::internal::GetCapturedStderr();
        if (!c.advice) {
            EXPECT_EQ(said, "");
            continue;
        }
        EXPECT_NE(said.find(c.advice), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        if (c.separation) {
            EXPECT_EQ(QHalfEyeSep, QConFloat(std::stold(c.separation) / 2));
        }
    }
}

}  // namespace
