// A scripted session with the shuttle that comes up to the near limit off the axis, turns and
// moves there, and goes away again. Every frame, the move and the whole picture are compared with
// the written arithmetic: the move as the counts and the direction word make it, and the faces
// or edges drawn with the plain written cut (tests/support/written_drawing.h). Frames whose written
// cut leaves the fixed-point range or the projection's reach have no written picture and are left
// out; the session is chosen so that they are few and the cuts beyond 16 units off the axis many.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/api/graphics.h"
#include "platform/machine.h"
#include "tests/support/default_screen.h"
#include "tests/support/model_fixture.h"
#include "tests/support/video_pages.h"
#include "tests/support/written_drawing.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/input/mouse.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"
#include "viewer/raster/graphcpp.h"

namespace {

// One line of the script: Data[0] … Data[5] for a number of frames.
struct Step {
    int frames;
    std::int16_t data[6];
};

void ClearPage(int page) {
    ActivePage = static_cast<std::uint8_t>(page);
    setactivepage(page);
    Color = 0;
    QFillRufRectangle(0, 0, 639, 349);
}

struct SessionResult {
    int frames = 0, compared = 0, differing = 0, beyond16 = 0;
    int crossings = 0;  // ordinary moves that carried the test point across z = -16.0
};

// Runs the script through the frame's steps in the faces or the edges mode: the test point's
// limits, the move, the turn, the projection; then draws the frame on page 0 as the viewer does
// and on page 1 as written, and compares them.
SessionResult RunSession(bool faces, const std::vector<Step>& script) {
    // Graphics without a machine reset: the store, allocated once, stays where it was.
    int driver = EGA, mode = EGAHI;
    initgraph(&driver, &mode, "");
    DefaultScreenConstants();
    LScreenMask = {0, 349, 0, 307};
    RScreenMask = {0, 349, 331, 639};
    QSetScalars();
    StartAndLoad(SOURCE_DIR "/models/shuttle.sim");
    AutoScaleAndCenter(12 << 20);
    SessionResult result;
    for (const Step& step : script) {
        for (int frame = 0; frame < step.frames; frame++) {
            for (int i = 0; i < 6; i++) Data[i] = step.data[i];
            Data[6] = 0;
            const QPoint written = {std::int32_t{Data[0]} << 14, std::int32_t{Data[1]} << 14,
                                    -std::int32_t{Data[2]} * (1 << 15)};
            // The test point before the move: the centre of the faces, the front of the edges.
            const QFloat tested =
                faces ? obj->Position[2] : QWrapSub(obj->Position[2], ObjectRadius);
            QPoint DeltaPosit;
            MoveObject(faces ? CycleMode::faces : CycleMode::edges, DeltaPosit);
            QPoint restricted;
            QAssignQPoint(restricted, written);
            // Within the direction flags the cycle took from the test point.
            RestrictPosit(restricted);
            for (int i = 0; i < 3; i++)
                EXPECT_EQ(DeltaPosit[i], restricted[i])
                    << "frame " << result.frames << " axis " << i;
            result.frames++;
            const QFloat limit = -16 << 20;
            if (tested > limit && tested + DeltaPosit[2] < limit) result.crossings++;

            // The boxes the edges widen start as the frame cycle's, around the projected points.
            Box lbox, rbox;
            GetPolyBoundingBox(obj->StartPoint, obj->NumPoints, LeftPixelList, lbox);
            GetPolyBoundingBox(obj->StartPoint, obj->NumPoints, RightPixelList, rbox);
            ClipBoxNoDraw(lbox, lbox, LScreenMask);
            ClipBoxNoDraw(rbox, rbox, RScreenMask);
            Box lwritten = lbox, rwritten = rbox;
            ClearPage(0);
            if (faces)
                DrawFaceList(0, NumFaces);
            else
                DrawEdgeList(0, NumEdges, lbox, rbox);
            ClearPage(1);
            const CutTally tally =
                faces ? WrittenFaceDrawing() : WrittenEdgeDrawing(lwritten, rwritten);
            result.beyond16 += tally.beyond16;
            if (tally.faulted) continue;
            result.compared++;
            int differ = 0;
            for (const auto& [box, as_written] :
                 {std::pair{lbox, lwritten}, std::pair{rbox, rwritten}})
                differ += box.top != as_written.top || box.bottom != as_written.bottom ||
                          box.left != as_written.left || box.right != as_written.right;
            for (int y = 0; y < 350; y++)
                for (int x = 0; x < 640; x++)
                    differ += pc::ega_pixel(0, x, y) != pc::ega_pixel(1, x, y);
            if (differ != 0) {
                result.differing++;
                ADD_FAILURE() << "frame " << result.frames << ": " << differ
                              << " pixels or boxes differ from the written cut";
            }
        }
    }
    return result;
}

// Data[0], [1]: 64 counts a unit in x and y; Data[2]: 32 counts a unit toward the viewer;
// Data[3] … [5]: 200 counts a radian about x, y and z. The test point of the faces is the
// object's centre, that of the edges the front point 6.5 units nearer.
const std::vector<Step> kFacesSession = {
    {12, {0, 16, 0, 0, 0, 0}},   // 3 units in +y
    {8, {16, 0, 0, 0, 0, 0}},    // 2 units in +x
    {10, {0, 0, 0, 6, 4, 0}},    // a slant, so that long faces run almost level with the limit
    {11, {0, 0, 48, 0, 0, 0}},   // toward the viewer, 1.5 units a frame: from -15 to -16.5
    {40, {0, 0, 0, 1, 5, 1}},    // turning at the limit: the long axis comes round to the viewer
    {6, {0, 0, -32, 0, 0, 0}},   // away
    {6, {0, 0, 40, 0, 0, 0}},    // and back, from -15.5 to -16.75
    {1, {0, 640, 0, 0, 0, 0}},   // one long move out along y, 10 units
    {40, {0, 0, 0, -3, 2, -2}},  // turning there
    {20, {0, -12, 0, 0, 0, 0}},  // back along y
    {20, {-10, 0, 0, 0, 0, 2}},  // down in x while turning about z
    {30, {8, 10, 0, 4, -2, 3}}, {20, {0, 0, -64, 0, 0, 0}},  // away for good
};

const std::vector<Step> kEdgesSession = {
    {4, {0, 16, 0, 0, 0, 0}},    // 1 unit in +y
    {1, {0, 0, 300, 0, 0, 0}},   // the front point to -15.875
    {1, {0, 0, 259, 0, 0, 0}},   // and across the limit to -23.97: the near part passes -22
    {1, {0, 1088, 0, 0, 0, 0}},  // one long move out along y, 17 units
    {40, {0, 0, 0, 1, 5, 1}},    // turning there: the long axis comes round toward the viewer
    {20, {0, -12, 0, 0, 0, 0}},  // back along y
    {40, {4, 0, 0, -3, 2, -2}}, {6, {0, 0, -32, 0, 0, 0}},   // away
    {30, {0, 0, 0, 4, -2, 3}},  {20, {0, 0, -64, 0, 0, 0}},  // away for good
};

// Every frame with a written picture equals it; most have one; the session cut far off the
// axis and crossed the near limit with ordinary moves, each checked against the written move.
void ExpectWritten(const SessionResult& r, int crossings) {
    EXPECT_EQ(r.differing, 0);
    EXPECT_GE(r.compared, r.frames * 3 / 4) << "most frames have a written picture";
    EXPECT_GT(r.beyond16, 100) << "the session cuts far off the axis";
    EXPECT_GE(r.crossings, crossings) << "ordinary moves across the limit";
}

}  // namespace

TEST(NearLimitSession, FacesAreCutAsWrittenWhereverTheArithmeticHoldsTheCut) {
    ExpectWritten(RunSession(true, kFacesSession), 2);
}

TEST(NearLimitSession, EdgesAreCutAsWrittenWhereverTheArithmeticHoldsTheCut) {
    ExpectWritten(RunSession(false, kEdgesSession), 1);
}
