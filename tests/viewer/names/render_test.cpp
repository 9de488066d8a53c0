// Edge and face drawing, the face order and cut, the frame cycle and the zoom utilities, on the
// real emulated screen where pixels matter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/api/graphics.h"
#include "platform/machine.h"
#include "tests/support/default_screen.h"
#include "tests/support/video_pages.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/input/mouse.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

namespace {

constexpr QFloat U = 1048576;  // 1.0

void SmallStore() {
    const std::int32_t weights[3] = {5, 9, 5};
    InitNList(weights);
}

// The 640x350 screen with the default settings, its eye viewports, and an empty store.
void Screen() {
    StartDefaultScreen();
    SmallStore();
}

std::int16_t Pt(QFloat x, QFloat y, QFloat z) {
    const QPoint p = {x, y, z};
    return InsertPoint(p);
}

// A face whose box is set directly; its corners are three points of the store.
void BoxedFace(int f, QFloat x0, QFloat x1, QFloat y0, QFloat y1, QFloat z0, QFloat z1) {
    const std::int16_t a = Pt(x0, y0, z0), b = Pt(x1, y0, z0), c = Pt(x1, y1, z1);
    const Face face = {3, a, b, c, 0, 0, 0, 7, 7, 0};
    EXPECT_EQ(AddFaceToList(face), f);
    FaceBoundList[f][0][0] = x0;
    FaceBoundList[f][1][0] = x1;
    FaceBoundList[f][0][1] = y0;
    FaceBoundList[f][1][1] = y1;
    FaceBoundList[f][0][2] = z0;
    FaceBoundList[f][1][2] = z1;
}

}  // namespace

TEST(FaceOrder, BoxesSeparatedAlongAnAxisPutTheSideOfTheViewPointInFront) {
    struct Case {
        const char* what;
        QFloat a[6], b[6];  // x0 x1 y0 y1 z0 z1
        int expected;       // CompareFace(A, B)
    };
    const Case cases[] = {
        {"A nearer in z", {-U, U, -U, U, 0, U}, {-U, U, -U, U, 2 * U, 3 * U}, -1},
        {"below the view point, A farther out",
         {-U, U, -3 * U, -2 * U, 0, U},
         {-U, U, -U, 2 * U, 0, U},
         1},
        {"A on the view point's side", {-U, U, -U, U / 2, 0, U}, {-U, U, U, 2 * U, 0, U}, -1},
        {"separated in x beyond the axis",
         {2 * U, 3 * U, -U, U, 0, U},
         {4 * U, 5 * U, -U, U, 0, U},
         -1},
        {"boxes that only touch fall through to the plane step",
         {-U, U, -U, U, 0, U},
         {-U, U, -U, U, U, 2 * U},
         0},
    };
    for (const Case& c : cases) {
        SmallStore();
        NumFaces = 0;
        BoxedFace(0, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5]);
        BoxedFace(1, c.b[0], c.b[1], c.b[2], c.b[3], c.b[4], c.b[5]);
        EXPECT_EQ(CompareFace(0, 1), c.expected) << c.what;
        EXPECT_EQ(CompareFace(1, 0), -c.expected) << c.what;
    }
}

TEST(FaceCut, CornersTooCloseAreCutAtTheNearPlane) {
    struct Case {
        const char* what;
        QFloat z[3];
        int result, count;
    };
    const QFloat far = -10 * U, near = -30 * U, at = -22 * U;
    const Case cases[] = {
        {"no corner too close", {far, far, far}, 1, 0},
        {"every corner too close", {near, near, near}, -1, 0},
        {"one corner too close: a quadrilateral", {near, far, far}, 0, 4},
        {"two corners too close: a triangle", {near, near, far}, 0, 3},
        {"a corner exactly at the limit is kept", {at, far, far}, 0, 3},
    };
    for (const Case& c : cases) {
        SmallStore();
        const std::int16_t a = Pt(0, 0, c.z[0]), b = Pt(U, 0, c.z[1]), d = Pt(0, U, c.z[2]);
        for (std::int16_t n : {a, b, d}) NameTooClose[n] = QPList[n][2] <= QFrontClip ? 1 : 0;
        const Face face = {3, a, b, d, 0, 0, 0, 7, 7, 0};
        QPoint out[12];
        std::int16_t count = 0;
        EXPECT_EQ(ClipFaceWithTooClose(&count, out, face), c.result) << c.what;
        if (c.result == 0) {
            EXPECT_EQ(count, c.count) << c.what;
            for (int k = 0; k < count; k++)
                EXPECT_GE(out[k][2], QFrontClip)
                    << c.what << ": no cut corner lies nearer than the limit";
        }
    }
    // The corner at the limit is itself part of the cut polygon.
    SmallStore();
    const std::int16_t a = Pt(0, 0, -22 * U), b = Pt(U, 0, -10 * U), d = Pt(0, U, -10 * U);
    NameTooClose[a] = 1;
    const Face face = {3, a, b, d, 0, 0, 0, 7, 7, 0};
    QPoint out[12];
    std::int16_t count = 0;
    EXPECT_EQ(ClipFaceWithTooClose(&count, out, face), 0);
    bool found = false;
    for (int k = 0; k < count; k++)
        found |= out[k][0] == 0 && out[k][1] == 0 && out[k][2] == -22 * U;
    EXPECT_TRUE(found);
}

// The cut is the line-and-plane routine's wherever its arithmetic holds and its pixels fit 16
// bits, however far off the axis; beyond that it is drawn back along its edge to the farthest
// point whose pixels fit, or is the visible corner where even that cannot be.
TEST(FaceCut, TheCutIsTheWrittenOneWhereverItsPixelsCanBeHad) {
    Screen();
    struct Case {
        const char* what;
        QFloat near[3], visible[3];  // the corner too close and its visible neighbour
        bool written;
    };
    // At z = -16 a 16-bit pixel reaches about 583 units out in y; 32-bit products alone would
    // wrap from 36.6 units out in y and 47 in x.
    const Case cases[] = {
        {"on the axis", {0, 0, -23 * U}, {0, U, -10 * U}, true},
        {"28.75 units out in y", {0, 20 * U, -23 * U}, {0, 25 * U, -19 * U}, true},
        {"33.5 units out in x", {30 * U, 0, -23 * U}, {32 * U, U, -19 * U}, true},
        {"37.5 units out in y: past 32-bit products",
         {0, 20 * U, -23 * U},
         {0, 25 * U, -21 * U},
         true},
        {"615 units out in y: beyond the 16-bit pixels",
         {0, 300 * U, -23 * U},
         {0, 390 * U, -21 * U},
         false},
        {"a hair either side of the limit: beyond the range",
         {0, 0, -22 * U - 1},
         {U, 0, -22 * U + 1},
         false},
    };
    for (const Case& c : cases) {
        SmallStore();
        const std::int16_t a = Pt(c.near[0], c.near[1], c.near[2]);
        const std::int16_t b = Pt(c.visible[0], c.visible[1], c.visible[2]);
        const std::int16_t d = Pt(c.visible[0], c.visible[1] - U, c.visible[2]);
        NameTooClose[a] = 1;
        const Face face = {3, a, b, d, 0, 0, 0, 7, 7, 0};
        QPoint out[12];
        std::int16_t count = 0;
        ASSERT_EQ(ClipFaceWithTooClose(&count, out, face), 0) << c.what;
        ASSERT_EQ(count, 4) << c.what;
        // The corners in order: the cut of d to a, the cut of a to b, b, d.
        QPoint written, A, B;
        QAssignQPoint(A, QPList[a]);
        QAssignQPoint(B, QPList[b]);
        QIntersectLineAndPlane(written, A, B, ClipNorm, ClipPoint);
        const QFloat* cut = out[1];
        EXPECT_EQ(cut[0] == written[0] && cut[1] == written[1] && cut[2] == written[2], c.written)
            << c.what;
        for (int k = 0; k < 2; k++) {
            EXPECT_TRUE(QProjectHolds(out[k])) << c.what << ", cut " << k;
            EXPECT_GT(out[k][2], QFrontClip) << c.what << ", cut " << k;
        }
        if (!c.written) {
            // Drawn back toward the visible corner along the same line, to beyond the corner.
            EXPECT_GT(cut[2], B[2]) << c.what;
            for (int i = 0; i < 2; i++) {
                const double along = (cut[i] - double(B[i])) * (B[2] - double(A[2])) -
                                     (cut[2] - double(B[2])) * (B[i] - double(A[i]));
                EXPECT_LE(std::fabs(along), 2 * (std::fabs(B[i] - double(A[i])) + B[2] - A[2]))
                    << c.what << ", axis " << i;
            }
        }
    }
}

// Seeded triangles far and near the axis with one corner too close and both others between the
// near limit and the cut plane, so that their cut corners lie out along the edges, often far:
// each cut corner is drawn at the pixel the exact cut point projects to (within the rounding),
// wherever that pixel fits 16 bits; only where it does not is the corner drawn back, to pixels
// that fit.
TEST(FaceCut, CutCornersLandWhereTheExactCutPointProjectsWhereverItsPixelsFit) {
    Screen();
    std::mt19937 rng(29);
    std::uniform_real_distribution<double> centre(-560, 560), size(-10, 10), near(-24, -22.01),
        visible(-21.99, -18);
    const double scale_x = Qscalex / double(U), scale_y = Qscaley / double(U),
                 e = QHalfEyeSep / double(U);
    int exact = 0, drawn_back = 0;
    for (int t = 0; t < 1500; t++) {
        SmallStore();
        const double cx = centre(rng), cy = centre(rng);
        double corner[3][3];
        for (int k = 0; k < 3; k++) {
            corner[k][0] = cx + size(rng);
            corner[k][1] = cy + size(rng);
            corner[k][2] = k == 0 ? near(rng) : visible(rng);
        }
        std::int16_t names[3];
        for (int k = 0; k < 3; k++)
            names[k] =
                Pt(QFloat(corner[k][0] * U), QFloat(corner[k][1] * U), QFloat(corner[k][2] * U));
        NameTooClose[names[0]] = 1;
        const Face face = {3, names[0], names[1], names[2], 0, 0, 0, 7, 7, 0};
        QPoint out[12];
        std::int16_t count = 0;
        ASSERT_EQ(ClipFaceWithTooClose(&count, out, face), 0);
        ASSERT_EQ(count, 4);
        // out[0] cuts the edge from the last corner to the first, out[1] the first to the second.
        for (int k = 0; k < 2; k++) {
            const QFloat* a = QPList[names[0]];
            const QFloat* b = QPList[names[k == 0 ? 2 : 1]];
            const double along = (-16.0 * U - a[2]) / (double(b[2]) - a[2]);
            double at[3];
            for (int i = 0; i < 3; i++) at[i] = (a[i] + along * (double(b[i]) - a[i])) / U;
            const double f = 32 / (32 + at[2]);
            const double want[4] = {xmidl + scale_x * at[1] * f, yinf - scale_y * (at[0] + e) * f,
                                    xmidr - scale_x * at[1] * f, yinf + scale_y * (at[0] - e) * f};
            Pixel l, r;
            QProject(out[k], l, r);
            const int got[4] = {l.x, l.y, r.x, r.y};
            bool fits = true;
            for (double w : want) fits = fits && std::fabs(w) < 32766;
            if (fits) {
                ++exact;
                for (int i = 0; i < 4; i++)
                    ASSERT_LE(std::fabs(got[i] - want[i]), 1.0)
                        << "triangle " << t << ", cut " << k;
            } else {
                // Drawn back to pixels that fit, or, with the visible corner itself beyond them,
                // the corner.
                ++drawn_back;
                const bool stands = out[k][0] == b[0] && out[k][1] == b[1] && out[k][2] == b[2];
                EXPECT_TRUE(QProjectHolds(out[k]) || (stands && !QProjectHolds(b)))
                    << "triangle " << t << ", cut " << k;
            }
        }
    }
    // Both kinds are met.
    EXPECT_GT(exact, 1000);
    EXPECT_GT(drawn_back, 10);
}

TEST(EdgeDrawing, AnEdgeCrossingTheNearLimitIsDrawnFromItsVisibleEndToTheCut) {
    Screen();
    const std::int16_t p0 = Pt(0, 0, -30 * U), p1 = Pt(0, 0, -10 * U);
    AddEdgeToList(p0, p1, 14);
    ProjectPList(0, NumPoints);
    Box lbox = {100, 100, 100, 100}, rbox = {100, 100, 400, 400};
    DrawEdgeList(0, NumEdges, lbox, rbox);
    const std::vector<int> drawn = PageContents(0);

    // The same two lines drawn by hand on the other page.
    const QPoint cut = {0, 0, -22 * U};
    Pixel lcut, rcut;
    QProject(cut, lcut, rcut);
    setactivepage(1);
    ActivePage = 1;
    setcolor(14);
    PixLine(LeftPixelList[NList[p1]], lcut, LScreenMask);
    PixLine(RightPixelList[NList[p1]], rcut, RScreenMask);
    EXPECT_EQ(drawn, PageContents(1));
    // The boxes now reach the cut pixels.
    EXPECT_LE(lbox.top, lcut.y);
    EXPECT_GE(lbox.bottom, lcut.y);
}

// An edge whose cut at the near limit lies so far out that its pixels do not fit 16 bits, from
// a corner near the middle of the left image toward one past them itself: the line drawn keeps
// the edge's own direction on the screen, toward where perspective puts the hidden end.
TEST(EdgeDrawing, AnEdgeCutPastTheSixteenBitPixelsKeepsItsDirection) {
    Screen();
    const double visible[3] = {0, 0.5, -21}, hidden[3] = {300, 1000, -22.5};
    const std::int16_t v =
        Pt(QFloat(visible[0] * U), QFloat(visible[1] * U), QFloat(visible[2] * U));
    const std::int16_t h = Pt(QFloat(hidden[0] * U), QFloat(hidden[1] * U), QFloat(hidden[2] * U));
    AddEdgeToList(v, h, 14);
    ProjectPList(0, NumPoints);
    ASSERT_EQ(NameTooClose[h], 1);
    Box lbox = LScreenMask, rbox = RScreenMask;
    DrawEdgeList(0, NumEdges, lbox, rbox);
    // The left image's line through both ends as perspective draws them.
    const auto column = [](const double* p) { return xmidl + scalex * p[1] * 32 / (32 + p[2]); };
    const auto row = [](const double* p) {
        return yinf - scaley * (p[0] + 3.1) * 32 / (32 + p[2]);
    };
    const Pixel from = LeftPixelList[NList[v]];
    const double dc = column(hidden) - from.x, dr = row(hidden) - from.y;
    int lit = 0;
    double farthest = 0;
    for (int y = LScreenMask.top; y <= LScreenMask.bottom; y++)
        for (int x = LScreenMask.left; x <= LScreenMask.right; x++) {
            if (pc::ega_pixel(0, x, y) == 0) continue;
            ++lit;
            const double off =
                std::fabs((x - from.x) * dr - (y - from.y) * dc) / std::hypot(dc, dr);
            farthest = std::max(farthest, off);
        }
    EXPECT_GT(lit, 100);  // from the corner to the side of the viewport
    EXPECT_LE(farthest, 2.0);
}

TEST(EdgeDrawing, BothEndsTooCloseDrawNothingAndLevelEdgesAreNotCut) {
    Screen();
    const std::int16_t a = Pt(0, 0, -30 * U), b = Pt(U, 0, -25 * U);
    const std::int16_t c = Pt(0, 0, -22 * U), d = Pt(U, 0, -22 * U + 65536);  // dz = 1/16
    AddEdgeToList(a, b, 14);
    AddEdgeToList(c, d, 14);
    ProjectPList(0, NumPoints);
    Box lbox = {100, 100, 100, 100}, rbox = {100, 100, 400, 400};
    DrawEdgeList(0, NumEdges, lbox, rbox);
    EXPECT_EQ(PageContents(0), std::vector<int>(640 * 350, 0));
    EXPECT_EQ(lbox.top, 100);
    EXPECT_EQ(lbox.left, 100);
}

TEST(EdgeDrawing, NearerEdgesAreDrawnLastWhereTheyCross) {
    Screen();
    // Two crossing edges: the nearer (smaller mean z) shows where they cross.
    const std::int16_t a = Pt(-U, -U, 5 * U), b = Pt(U, U, 5 * U);
    const std::int16_t c = Pt(-U, U, 0), d = Pt(U, -U, 0);
    AddEdgeToList(c, d, 12);  // nearer, index 0
    AddEdgeToList(a, b, 10);  // farther, index 1
    ProjectPList(0, NumPoints);
    Box lbox = LScreenMask, rbox = RScreenMask;
    DrawEdgeList(0, NumEdges, lbox, rbox);
    const Pixel centre = LeftPixelList[NList[c]];
    const Pixel other = LeftPixelList[NList[d]];
    const int mx = (centre.x + other.x) / 2, my = (centre.y + other.y) / 2;
    int near_colour = 0;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if (pc::ega_pixel(0, mx + dx, my + dy) == 12) near_colour++;
    EXPECT_GT(near_colour, 0);
}

// Two edges of equal depth and different colours that share only their end pixel: their order
// shows there, so the list of more edges than a comparison sort is skipped for must still be
// drawn in the written order, wherever the pair stands in it and whichever comes first.
TEST(EdgeDrawing, EqualDepthEdgesMeetingInOneEndPixelAreDrawnInTheWrittenOrder) {
    Screen();
    for (int at = 0; at < 72; at += 9) {
        for (const bool swapped : {false, true}) {
            SmallStore();
            NumEdges = 0;
            // 70 edges of other depths, each its own, along the top of the screen.
            int added = 0;
            const auto filler = [&] {
                const QFloat z = (10 + added) * U / 4;
                AddEdgeToList(Pt(-3 * U, -5 * U, z), Pt(-3 * U, -4 * U, z), 9 + added % 6);
                ++added;
            };
            for (int i = 0; i < at; i++) filler();
            const std::int16_t a = Pt(0, -U, 5 * U), b = Pt(0, 0, 5 * U), c = Pt(0, U, 5 * U);
            AddEdgeToList(swapped ? b : a, swapped ? c : b, swapped ? 10 : 12);
            AddEdgeToList(swapped ? a : b, swapped ? b : c, swapped ? 12 : 10);
            while (added < 70) filler();
            ProjectPList(0, NumPoints);
            const auto draw = [](bool faster) {
                cleardevice();
                Box l = LScreenMask, r = RScreenMask;
                EdgeTiesByPicture = faster;
                DrawEdgeList(0, NumEdges, l, r);
                EdgeTiesByPicture = true;
                return PageContents(0);
            };
            EXPECT_EQ(draw(true), draw(false)) << "pair at " << at << (swapped ? ", swapped" : "");
        }
    }
}

TEST(EdgeDrawing, WithColorModeZeroTheEdgeWithIndexSixteenTakesColourTwo) {
    Screen();
    Box lbox, rbox;
    for (int i = 0; i < 17; i++) AddEdgeToList(Pt(0, 0, 0), Pt(U / 4, 0, 0), 9);
    ColorMode = 0;
    ProjectPList(0, NumPoints);
    lbox = LScreenMask;
    rbox = RScreenMask;
    // Only edge 16 is drawn: the range names it alone.
    DrawEdgeList(16, 1, lbox, rbox);
    bool colour2 = false;
    for (int c2 : PageContents(0)) colour2 |= c2 == 2;
    EXPECT_TRUE(colour2);
    ColorMode = 1;
}

TEST(FaceDrawing, TheNearerFaceCoversTheFarther) {
    Screen();
    auto square = [](QFloat z, std::int16_t colour) {
        const std::int16_t a = Pt(-U, -U, z), b = Pt(U, -U, z), c = Pt(U, U, z), d = Pt(-U, U, z);
        const Face face = {4, a, b, c, d, 0, 0, colour, colour, 0};
        AddFaceToList(face);
    };
    square(0, 12);      // nearer
    square(4 * U, 10);  // farther, drawn first
    ProjectPList(0, NumPoints);
    DrawFaceList(0, NumFaces);
    const Pixel lc = LeftPixelList[0];
    const Pixel rc = RightPixelList[0];
    // Just inside the nearer square's corner, in both eyes.
    EXPECT_EQ(pc::ega_pixel(0, (lc.x + LeftPixelList[2].x) / 2, (lc.y + LeftPixelList[2].y) / 2),
              12);
    EXPECT_EQ(pc::ega_pixel(0, (rc.x + RightPixelList[2].x) / 2, (rc.y + RightPixelList[2].y) / 2),
              12);
}

TEST(FaceDrawing, Colour254PaintsNothing) {
    Screen();
    const Face face = {4, Pt(-U, -U, 0), Pt(U, -U, 0), Pt(U, U, 0), Pt(-U, U, 0), 0, 0, 254, 254,
                       0};
    AddFaceToList(face);
    ProjectPList(0, NumPoints);
    DrawFaceList(0, NumFaces);
    EXPECT_EQ(PageContents(0), std::vector<int>(640 * 350, 0));
}

TEST(FaceDrawing, AFaceEveryCornerTooCloseIsSkippedTheOthersArePainted) {
    Screen();
    auto triangle = [](QFloat z) {
        const Face face = {3, Pt(0, 0, z), Pt(U, 0, z), Pt(0, U, z), 0, 0, 0, 11, 11, 0};
        AddFaceToList(face);
    };
    triangle(-30 * U);
    triangle(0);
    ProjectPList(0, NumPoints);
    DrawFaceList(0, NumFaces);
    int painted = 0;
    for (int c : PageContents(0)) painted += c == 11;
    EXPECT_GT(painted, 0);
    // The near triangle would have covered a large area; the painted one is the small far one.
    EXPECT_LT(painted, 2 * 20 * 28);
}

TEST(FrameCycle, TheFirstPassDrawsOnceAndAWaitingKeyEndsTheCycleUnread) {
    Screen();
    SInitializeMouse();
    SInitMouseFunctions();
    obj = &TheObject;
    const std::int16_t a = Pt(-U, 0, 0), b = Pt(U, 0, 0);
    AddEdgeToList(a, b, 15);
    TheObject = {};
    TheObject.NumPoints = NumPoints;
    TheObject.NumEdges = NumEdges;
    for (int page = 0; page < 2; page++) {
        TheObject.LBndBox[page] = LScreenMask;
        TheObject.RBndBox[page] = RScreenMask;
    }
    setvisualpage(1);  // as at start-up: page 0 drawn, page 1 shown
    pc::key_press('q');
    const int shown_before = pc::shown_page();
    EXPECT_EQ(Driver6DEdges(), 1);
    EXPECT_TRUE(pc::key_waiting());
    // Two flips: one at the start of the cycle, one after its single frame.
    EXPECT_EQ(pc::shown_page(), shown_before);
    int lit = 0;
    for (int c : PageContents(pc::shown_page())) lit += c == 15;
    EXPECT_GT(lit, 0);
}

TEST(FrameCycle, ATurnAloneLeavesThePositionWhereItWas) {
    Screen();
    obj = &TheObject;
    TheObject = {};
    Pt(U, 0, 0);
    TheObject.NumPoints = NumPoints;
    TheObject.Position[2] = 4 * U;
    for (int i = 0; i < 7; i++) Data[i] = 0;
    Data[4] = 100;
    QPoint DeltaPosit;
    Direction = TotallyFree;
    GetDeltaPosit(DeltaPosit);
    EXPECT_EQ(DeltaPosit[0], 0);
    EXPECT_EQ(DeltaPosit[1], 0);
    EXPECT_EQ(DeltaPosit[2], 0);
}

TEST(Zoom, OutAndInRestoreTheRadiusAndANearFrontPointPushesTheObjectAway) {
    SmallStore();
    obj = &TheObject;
    TheObject = {};
    Pt(U, 0, 0);
    TheObject.NumPoints = NumPoints;
    ObjectRadius = 6 * U + U / 2;
    FrontPoint[2] = -16 * U;
    ZoomOut();
    EXPECT_EQ(ObjectRadius, 3 * U + U / 4);
    EXPECT_EQ(QPList[0][0], U / 2);
    ZoomIn();
    EXPECT_EQ(ObjectRadius, 6 * U + U / 2);
    EXPECT_EQ(TheObject.Position[2], 0);  // exactly -16.0: not pushed

    FrontPoint[2] = -16 * U - U / 2;
    ZoomIn();
    EXPECT_EQ(TheObject.Position[2], 32 * U);
    EXPECT_EQ(QPList[0][2], 32 * U);
}

TEST(ModelUtilities, ARegularSquareAndTheCentreOfAFace) {
    SmallStore();
    MakeRegPolygon(4);
    ASSERT_EQ(NumPoints, 4);
    const QFloat expect[4][2] = {{0, 0}, {U, 0}, {U, U}, {0, U}};
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(QPList[i][0], expect[i][0], 64) << i;
        EXPECT_NEAR(QPList[i][1], expect[i][1], 64) << i;
        EXPECT_EQ(QPList[i][2], 0);
    }
    const std::int16_t edges[4][3] = {{0, 1, 2}, {1, 2, 3}, {2, 3, 4}, {3, 0, 1}};
    ASSERT_EQ(NumEdges, 4);
    for (int e = 0; e < 4; e++)
        for (int s = 0; s < 3; s++) EXPECT_EQ(EdgeList[e][s], edges[e][s]) << e;
    ASSERT_EQ(NumFaces, 1);
    EXPECT_EQ(FaceList[0][0], 4);
    EXPECT_EQ(FaceList[0][7], 15);

    SmallStore();
    const Face square = {
        4, Pt(0, 0, 0), Pt(2 * U, 0, 0), Pt(2 * U, 2 * U, 0), Pt(0, 2 * U, 0), 0, 0, 1, 1, 0};
    QPoint centre;
    FindCenterOfPolygon(centre, square);
    EXPECT_EQ(centre[0], U);
    EXPECT_EQ(centre[1], U);
    EXPECT_EQ(centre[2], 0);
}

// A colour outside 0 … 15 keeps its meaning: the adapter takes its low four bits, and a face
// whose colour's low byte is 254 paints nothing.
TEST(Colours, OffTheScreenTheyDrawInTheirLowBits) {
    struct Case {
        bool face;
        std::int16_t colour;
        int drawn;  // the one colour on the page; -1: nothing drawn
    };
    const Case cases[] = {
        {false, 16, -1}, {false, 21, 5},     {false, -1, 15},        {false, 300, 12},
        {true, 16, -1},  {true, 300, 12},    {true, -1, 15},         {true, 510, -1},
        {true, -2, -1},  {true, 0x7F0B, 11}, {false, INT16_MIN, -1},
    };
    Screen();
    for (const Case& c : cases) {
        Reset();
        setactivepage(0);
        cleardevice();
        const std::int16_t a = Pt(-U, -U, 0), b = Pt(U, -U, 0), d = Pt(U, U, 0);
        if (c.face) {
            const Face face = {3, a, b, d, 0, 0, 0, c.colour, c.colour, 0};
            AddFaceToList(face);
        } else {
            AddEdgeToList(a, d, c.colour);
        }
        ProjectPList(0, NumPoints);
        Box lbox = LScreenMask, rbox = RScreenMask;
        if (c.face)
            DrawFaceList(0, NumFaces);
        else
            DrawEdgeList(0, NumEdges, lbox, rbox);
        std::vector<int> colours = PageContents(0);
        std::sort(colours.begin(), colours.end());
        colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
        const std::vector<int> expected =
            c.drawn < 0 ? std::vector<int>{0} : std::vector<int>{0, c.drawn};
        EXPECT_EQ(colours, expected) << (c.face ? "face " : "edge ") << c.colour;
    }
}
