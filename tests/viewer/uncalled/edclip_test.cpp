// edclip's routines that the program never calls: the constants with the narrowed inner edges,
// pixel pairs and outlines clipped to the eye viewports, the widened bounding box, the page shown
// while it is drawn, saved screen patches and the float point drawn in both viewports.
#include "viewer/edclip/edclip.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/api/dos.h"
#include "tests/support/default_screen.h"
#include "tests/support/video_pages.h"
#include "viewer/graph3d/graph3d.h"

namespace {

constexpr Box LMask{0, 349, 0, 307};
constexpr Box RMask{0, 349, 331, 639};

std::array<int, 4> Sides(const Box& b) { return {b.top, b.bottom, b.left, b.right}; }

}  // namespace

// The inner edges come 12 columns either side of the middle, whatever the settings made them.
TEST(SetConstants, InnerEdgesTwelveColumnsFromTheMiddle) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("stereon-constants-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "settings.dat") << "300\n220\n";
    fs::current_path(dir);
    StartTwoPageMode();
    SetConstants();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
    EXPECT_EQ(xmid, 319);
    EXPECT_EQ(LScreenMask.right, 307);
    EXPECT_EQ(RScreenMask.left, 331);
}

TEST(PixelPairClip, DrawsOnlyPixelsInsideTheirViewport) {
    StartTwoPageMode();
    PaintBackground();
    setactivepage(0);
    EXPECT_EQ(ClipPixel3D(PixelPair{100, 100, 320, 100}, 15, LMask, RMask), 32);
    EXPECT_EQ(ClipPixel3D(PixelPair{-1, 5, 400, 6}, 15, LMask, RMask), 2);
    EXPECT_EQ(Changes(0), Sorted({{100, 100, 15}, {400, 6, 15}}));
}

TEST(LinePairClip, EachEyeCutToItsOwnViewport) {
    StartTwoPageMode();
    setcolor(15);
    setactivepage(0);
    ClipLine3D(PixelPair{300, 10, 320, 10}, PixelPair{320, 10, 340, 10}, LMask, RMask);
    setactivepage(1);
    line(300, 10, 307, 10);
    line(331, 10, 340, 10);
    EXPECT_EQ(PageContents(0), PageContents(1));
}

TEST(BoxClip, RectangleDrawsOnlyTheSidesLeftInside) {
    StartTwoPageMode();
    setcolor(15);
    setactivepage(0);
    Box visible;
    EXPECT_EQ(ClipRectangle(400, 20, 300, 10, LMask, visible), 1);
    EXPECT_EQ(Sides(visible), (std::array{10, 20, 300, 307}));
    setactivepage(1);
    line(300, 10, 307, 10);
    line(300, 20, 307, 20);
    line(300, 10, 300, 20);
    EXPECT_EQ(PageContents(0), PageContents(1));
}

TEST(BoxClip, PairOfRectanglesLeavesTheEyeMasksAlone) {
    StartTwoPageMode();
    Box left = LMask;
    Box right = RMask;
    EXPECT_EQ(
        ClipRectangle3D(PixelPair{300, 10, 320, 10}, PixelPair{400, 20, 420, 20}, left, right), 1);
    EXPECT_EQ(Sides(left), Sides(LMask));
    EXPECT_EQ(Sides(right), Sides(RMask));
    EXPECT_EQ(ClipRectangle3D(PixelPair{400, 10, 0, 10}, PixelPair{500, 20, 10, 20}, left, right),
              0);
}

TEST(BoundingBox, WidenedToByteColumns) {
    const Pixel corners[] = {{99, 99}, {10, 20}, {-5, 30}, {40, 25}};
    Box box;
    GetRufPolyBoundingBox(1, 3, corners, box);
    EXPECT_EQ(Sides(box), (std::array{20, 30, -8, 48}));
}

TEST(PageFlip, FreezeDrawsIntoTheShownPage) {
    StartTwoPageMode();
    ActivePage = 0;
    FreezeActiveAndVisual();
    EXPECT_EQ(ActivePage, 1);
    EXPECT_EQ(pc::shown_page(), 1);
    putpixel(7, 7, 15);
    EXPECT_EQ(pc::ega_pixel(1, 7, 7), 15);
    FreezeActiveAndVisual();
    EXPECT_EQ(ActivePage, 0);
    EXPECT_EQ(pc::shown_page(), 0);
}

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
