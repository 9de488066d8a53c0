// A scripted session with the shuttle that comes up to the near limit off the axis, turns and
// moves there, and goes away again. Every frame, the move and the whole picture are compared with
// the written arithmetic: the move as the counts and the direction word make it, and the faces
// or edges drawn with the plain written cut, computed here on its own. Frames whose written cut
// leaves the fixed-point range or the projection's reach have no written picture and are left
// out; the session is chosen so that they are few and the cuts beyond 16 units off the axis many.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/api/graphics.h"
#include "platform/machine.h"
#include "tests/support/default_screen.h"
#include "tests/support/model_fixture.h"
#include "tests/support/video_pages.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/input/mouse.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"
#include "viewer/raster/graphcpp.h"

namespace {

constexpr double kUnit = 1048576.0;

// One line of the script: Data[0] … Data[5] for a number of frames.
struct Step {
    int frames;
    std::int16_t data[6];
};

// What the written cut met in a frame.
struct CutTally {
    bool faulted = false;  // a written cut point has no value, or no pixels
    int beyond16 = 0;      // written cut points more than 16 units off the axis
};

// Whether a written cut point, with its quotient and products, is well inside the fixed-point
// range and its pixels well inside the projection's: judged in real numbers, with a margin.
bool ClearlyHeld(const double point[3], double t, const double steps[3]) {
    if (!(std::fabs(t) < 2000.0)) return false;
    for (int i = 0; i < 3; i++)
        if (!(std::fabs(point[i]) < 2000.0 && std::fabs(steps[i]) < 2000.0)) return false;
    const double tmpinv = 32.0 / (32.0 + point[2]);
    const double e = 3.1;
    return std::fabs(point[1] * tmpinv * scalex) < 2000.0 &&
           std::fabs((point[0] + e) * tmpinv * scaley) < 2000.0 &&
           std::fabs((point[0] - e) * tmpinv * scaley) < 2000.0;
}

void Note(CutTally& tally, const QPoint p, bool held) {
    if (!held) tally.faulted = true;
    if (std::fabs(p[0] / kUnit) > 16.0 || std::fabs(p[1] / kUnit) > 16.0) tally.beyond16++;
}

// The written face drawing: each face cut at the plane z = -16.0 by the line-and-plane routine,
// whatever its quotient.
CutTally WrittenFaces() {
    CutTally tally;
    for (int f = 0; f < NumFaces; f++) PolyBound(FaceBoundList[f], FaceList[f]);
    for (int f = 0; f < NumFaces; f++) SFaceList[f] = static_cast<std::int16_t>(f);
    SortFaces(NumFaces, SFaceList);
    for (int p = NumFaces - 1; p >= 0; p--) {
        const int f = SFaceList[p];
        const Face& face = FaceList[f];
        FrontColor = BackColor = static_cast<std::uint8_t>(face[7] & 0xFF);
        const int n = face[0];
        int all = 1, any = 0;
        for (int j = 1; j <= n; j++) {
            all &= NameTooClose[face[j]];
            any |= NameTooClose[face[j]];
        }
        if (all) continue;
        Pixel left[12], right[12];
        int count = 0;
        if (!any) {
            for (int j = 1; j <= n; j++) {
                left[count] = LeftPixelList[NList[face[j]]];
                right[count++] = RightPixelList[NList[face[j]]];
            }
        } else {
            QPoint cut[12];
            const QFloat* S = QPList[face[n]];
            for (int j = 1; j <= n; j++) {
                const QFloat* Q = QPList[face[j]];
                const QFloat SLoc = QFrontClip - S[2], QLoc = QFrontClip - Q[2];
                const bool crosses = (QLoc < 0 && SLoc > 0) || (QLoc > 0 && SLoc < 0);
                if (crosses) {
                    QPoint s, q;
                    QAssignQPoint(s, S);
                    QAssignQPoint(q, Q);
                    QIntersectLineAndPlane(cut[count], s, q, ClipNorm, ClipPoint);
                    const double t = (ClipPoint[2] - static_cast<double>(S[2])) /
                                     (static_cast<double>(Q[2]) - S[2]);
                    double point[3], steps[3];
                    for (int i = 0; i < 3; i++) {
                        steps[i] = t * (static_cast<double>(Q[i]) - S[i]) / kUnit;
                        point[i] = S[i] / kUnit + steps[i];
                    }
                    Note(tally, cut[count], ClearlyHeld(point, t, steps));
                    count++;
                }
                if (QLoc <= 0) QAssignQPoint(cut[count++], Q);
                S = Q;
            }
            for (int k = 0; k < count; k++) QProject(cut[k], left[k], right[k]);
        }
        ClipFillPoly(count, left, LScreenMask);
        ClipFillPoly(count, right, RScreenMask);
    }
    return tally;
}

void Widen(Box& b, const Pixel& p) {
    b = {std::min(b.top, p.y), std::max(b.bottom, p.y), std::min(b.left, p.x),
         std::max(b.right, p.x)};
}

// The written edge drawing: an edge with one end too close is cut at z = -22.0 where the
// quotients A/dz and B/dz put it; the boxes are widened by the cut pixels.
CutTally WrittenEdges(Box& LBndBox, Box& RBndBox) {
    CutTally tally;
    for (int e = 0; e < NumEdges; e++) {
        const QFloat key = (QPList[EdgeList[e][0]][2] + QPList[EdgeList[e][1]][2]) >> 1;
        const auto k = static_cast<std::uint32_t>(key);
        SEdgeList[e][0] = static_cast<std::int16_t>(k & 0xFFFFu);
        SEdgeList[e][1] = static_cast<std::int16_t>(k >> 16);
        SEdgeList[e][2] = static_cast<std::int16_t>(e);
    }
    SortEdges(NumEdges, SEdgeList);
    for (int p = NumEdges - 1; p >= 0; p--) {
        const int e = SEdgeList[p][2];
        const std::int16_t P0 = EdgeList[e][0], P1 = EdgeList[e][1];
        const QFloat *Z0 = QPList[P0], *Z1 = QPList[P1];
        setcolor(EdgeList[e][2]);
        const bool close0 = NameTooClose[P0] != 0, close1 = NameTooClose[P1] != 0;
        if (!close0 && !close1) {
            PixLine(LeftPixelList[NList[P0]], LeftPixelList[NList[P1]], LScreenMask);
            PixLine(RightPixelList[NList[P0]], RightPixelList[NList[P1]], RScreenMask);
            continue;
        }
        if (close0 && close1) continue;
        const QFloat dz = Z1[2] - Z0[2];
        if (Qabs(dz) <= 65536) continue;
        const QFloat A = QMult(Z1[0] - Z0[0], QFrontClip - Z0[2]);
        const QFloat B = QMult(Z1[1] - Z0[1], QFrontClip - Z0[2]);
        if (A >= 200 * 1048576 || B >= 200 * 1048576) continue;
        const QPoint T = {QDiv(A, dz) + Z0[0], QDiv(B, dz) + Z0[1], QFrontClip};
        const double qa = A / static_cast<double>(dz), qb = B / static_cast<double>(dz);
        const double point[3] = {qa + Z0[0] / kUnit, qb + Z0[1] / kUnit, QFrontClip / kUnit};
        const double steps[3] = {qa, qb, 0};
        Note(tally, T, ClearlyHeld(point, 0, steps));
        Pixel LPixel, RPixel;
        QProject(T, LPixel, RPixel);
        Widen(LBndBox, LPixel);
        Widen(RBndBox, RPixel);
        const std::int16_t visible = close0 ? P1 : P0;
        PixLine(LeftPixelList[NList[visible]], LPixel, LScreenMask);
        PixLine(RightPixelList[NList[visible]], RPixel, RScreenMask);
    }
    ClipBoxNoDraw(LBndBox, LBndBox, LScreenMask);
    ClipBoxNoDraw(RBndBox, RBndBox, RScreenMask);
    return tally;
}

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
            QPoint TestPoint;
            QAssignQPoint(TestPoint, obj->Position);
            if (!faces) TestPoint[2] -= ObjectRadius;
            OutCode = GetOutCodePoint3D(TestPoint, LScreenMask, RScreenMask);
            Direction = SetDirectionFlags(OutCode);
            QPoint written = {std::int32_t{Data[0]} << 14, std::int32_t{Data[1]} << 14,
                              -std::int32_t{Data[2]} * (1 << 15)};
            RestrictPosit(written);
            QPoint DeltaPosit;
            GetDeltaPosit(DeltaPosit);
            for (int i = 0; i < 3; i++)
                EXPECT_EQ(DeltaPosit[i], written[i]) << "frame " << result.frames << " axis " << i;
            QAdd(obj->Position, obj->Position, DeltaPosit);
            AddPList(obj->StartPoint, obj->NumPoints, DeltaPosit);
            if (Data[3] != 0 || Data[4] != 0 || Data[5] != 0) {
                MouseRotation();
                TransfPList(obj->StartPoint, obj->NumPoints, obj->Position);
            }
            ProjectPList(obj->StartPoint, obj->NumPoints);
            result.frames++;
            const QFloat limit = -16 << 20;
            if (TestPoint[2] > limit && TestPoint[2] + DeltaPosit[2] < limit) result.crossings++;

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
            const CutTally tally = faces ? WrittenFaces() : WrittenEdges(lwritten, rwritten);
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
