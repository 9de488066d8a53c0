// The written drawings of edges and faces, cut at the near limit by the plain written arithmetic
// whatever its range: the references that the near-limit mends are compared with, frame by frame.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/api/graphics.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/names/names.h"
#include "viewer/qmath/qmath.h"
#include "viewer/raster/graphcpp.h"

inline constexpr double kQFloatOne = 1048576.0;  // a QFloat of 1.0, as a real number

// What the written cut met in a frame.
struct CutTally {
    bool faulted = false;  // a written cut point has no value, or no pixels
    int beyond16 = 0;      // written cut points more than 16 units off the axis
};

// Whether a written cut point, with its quotient and products, is well inside the fixed-point
// range and its pixels well inside the projection's: judged in real numbers, with a margin.
inline bool ClearlyHeld(const double point[3], double t, const double steps[3]) {
    if (!(std::fabs(t) < 2000.0)) return false;
    for (int i = 0; i < 3; i++)
        if (!(std::fabs(point[i]) < 2000.0 && std::fabs(steps[i]) < 2000.0)) return false;
    const double tmpinv = 32.0 / (32.0 + point[2]);
    const double e = 3.1;
    return std::fabs(point[1] * tmpinv * scalex) < 2000.0 &&
           std::fabs((point[0] + e) * tmpinv * scaley) < 2000.0 &&
           std::fabs((point[0] - e) * tmpinv * scaley) < 2000.0;
}

inline void NoteCut(CutTally& tally, const QPoint p, bool held) {
    if (!held) tally.faulted = true;
    if (std::fabs(p[0] / kQFloatOne) > 16.0 || std::fabs(p[1] / kQFloatOne) > 16.0)
        tally.beyond16++;
}

// The written face drawing: each face cut at the plane z = -16.0 by the line-and-plane routine,
// whatever its quotient.
inline CutTally WrittenFaceDrawing() {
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
                        steps[i] = t * (static_cast<double>(Q[i]) - S[i]) / kQFloatOne;
                        point[i] = S[i] / kQFloatOne + steps[i];
                    }
                    NoteCut(tally, cut[count], ClearlyHeld(point, t, steps));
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

inline void WidenBox(Box& b, const Pixel& p) {
    b = {std::min(b.top, p.y), std::max(b.bottom, p.y), std::min(b.left, p.x),
         std::max(b.right, p.x)};
}

// The written edge drawing: an edge with one end too close is cut at z = -22.0 where the
// quotients A/dz and B/dz put it; the boxes are widened by the cut pixels.
inline CutTally WrittenEdgeDrawing(Box& LBndBox, Box& RBndBox) {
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
        const double point[3] = {qa + Z0[0] / kQFloatOne, qb + Z0[1] / kQFloatOne,
                                 QFrontClip / kQFloatOne};
        const double steps[3] = {qa, qb, 0};
        NoteCut(tally, T, ClearlyHeld(point, 0, steps));
        Pixel LPixel, RPixel;
        QProject(T, LPixel, RPixel);
        WidenBox(LBndBox, LPixel);
        WidenBox(RBndBox, RPixel);
        const std::int16_t visible = close0 ? P1 : P0;
        PixLine(LeftPixelList[NList[visible]], LPixel, LScreenMask);
        PixLine(RightPixelList[NList[visible]], RPixel, RScreenMask);
    }
    ClipBoxNoDraw(LBndBox, LBndBox, LScreenMask);
    ClipBoxNoDraw(RBndBox, RBndBox, RScreenMask);
    return tally;
}
