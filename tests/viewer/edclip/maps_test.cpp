// Saved screen patches and the float point drawn in both viewports.
#include <gtest/gtest.h>

#include "platform/api/dos.h"
#include "tests/support/default_screen.h"
#include "tests/support/video_pages.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"

namespace {

constexpr Box LMask{0, 349, 0, 307};
constexpr Box RMask{0, 349, 331, 639};

}  // namespace

TEST(FloatPoint, DrawnInBothViewportsUnlessTooNear) {
    StartTwoPageMode();
    PaintBackground();
    DefaultScreenConstants();
    const Point atTheLimit = {0.0f, 0.0f, -16.0f};
    EXPECT_EQ(ClipPoint3D(atTheLimit, 15, LMask, RMask), 256);
    EXPECT_TRUE(Changes(0).empty());
    const Point origin = {0.0f, 0.0f, 0.0f};
    EXPECT_EQ(ClipPoint3D(origin, 15, LMask, RMask), 0);
    EXPECT_EQ(Changes(0), Sorted({{109, 174, 15}, {528, 174, 15}}));
}

TEST(ScreenMaps, RestoreAndExclusiveOrAroundTheProjectedCentre) {
    StartTwoPageMode();
    DefaultScreenConstants();
    setactivepage(0);
    putpixel(10, 20, 15);  // the patch (10, 20)-(13, 22) holds one lit pixel at its top left
    MapType map{};
    GrabEasyMap(map, 10, 20, 13, 22);
    ASSERT_NE(map.LeftMap, nullptr);
    EXPECT_EQ(map.x1, 2);
    EXPECT_EQ(map.y1, 3);
    map.Center[0] = 0.0f;
    map.Center[1] = 0.0f;
    map.Center[2] = 0.0f;  // projects to (109, 174) and (528, 174)
    RestoreMap(map);
    EXPECT_EQ(pc::ega_pixel(0, 107, 172), 15);
    EXPECT_EQ(pc::ega_pixel(0, 526, 172), 15);
    XORMap(map);
    // Left patch: top left at (109 - 0, 174 - 2); right patch: at (528 - 3, 174 - 0).
    EXPECT_EQ(pc::ega_pixel(0, 109, 172), 15);
    EXPECT_EQ(pc::ega_pixel(0, 525, 174), 15);
    XORMap(map);
    EXPECT_EQ(pc::ega_pixel(0, 109, 172), 0);
    EXPECT_EQ(pc::ega_pixel(0, 525, 174), 0);
    farfree(map.LeftMap);  // the program keeps its patches to the end; the test gives them back
    farfree(map.RightMap);
}

TEST(ScreenMapsDeathTest, NoMemoryForAPatchEndsThroughTheExitRoutine) {
    StartTwoPageMode();
    EXPECT_EXIT(
        {
            (void)farcalloc(coreleft(), 1);  // the heap is used up
            MapType map{};
            GrabEasyMap(map, 0, 0, 100, 100);
        },
        testing::ExitedWithCode(1), "");
}
