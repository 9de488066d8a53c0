// Face depth ordering and near-plane clipping: the boxes of the faces, the pairwise test of which
// of two faces lies in front, and the cut of faces that reach too close to the eyes.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "viewer/names/box_order.h"
#include "viewer/names/cut.h"
#include "viewer/names/names.h"
#include "viewer/qmath/mathcpp.h"
#include "viewer/qmath/qmath.h"

QPoint ClipNorm = {0, 0, -1048576};

void PolyBound(QPoint OutBound[2], const Face InFace) {
    const int n = InFace[0];
    QAssignQPoint(OutBound[0], QPList[InFace[1]]);
    QAssignQPoint(OutBound[1], QPList[InFace[1]]);
    for (int j = 2; j <= n; j++) {
        const QFloat* p = QPList[InFace[j]];
        for (int i = 0; i < 3; i++) {
            OutBound[0][i] = std::min(OutBound[0][i], p[i]);
            OutBound[1][i] = std::max(OutBound[1][i], p[i]);
        }
    }
}

std::int16_t CompareFace(std::int16_t A, std::int16_t B) {
    const QFloat* Amin = FaceBoundList[A][0];
    const QFloat* Amax = FaceBoundList[A][1];
    const QFloat* Bmin = FaceBoundList[B][0];
    const QFloat* Bmax = FaceBoundList[B][1];

    if (A == B) std::printf("Huh?");

    if (const int boxes = CompareBoxes(Amin, Amax, Bmin, Bmax))
        return static_cast<std::int16_t>(boxes);

    // The boxes overlap along every axis: which side of B's plane A's corners lie on.
    QPoint N;
    QAssignQPoint(N, NormList[B]);
    const Face& fb = FaceList[B];
    if (SideOfPlane(QLeftEye, N, QPList[fb[1]]) == -1) {
        for (int i = 0; i < 3; i++) N[i] = QWrapNeg(N[i]);
    }
    QPoint Q;
    QAdd(Q, QPList[fb[1]], QPList[fb[2]]);
    for (int i = 0; i < 3; i++) Q[i] = QDiv(Q[i], 2 * 1048576);
    const Face& fa = FaceList[A];
    for (int j = 1; j <= fa[0]; j++) {
        const std::int16_t s = SideOfPlane(QPList[fa[j]], N, Q);
        if (s != 0) return static_cast<std::int16_t>(-s);
    }
    return 0;
}

void Output(std::int16_t* NumSidesPtr, QPoint* OutPoly, const QPoint P) {
    QAssignQPoint(OutPoly[*NumSidesPtr], P);
    (*NumSidesPtr)++;
}

namespace {

// QDot, checked as the steps of mathcpp.h are.
bool QDotExact(const QPoint a, const QPoint b, QFloat& out) {
    QFloat x, y, z, xy;
    return QMultExact(a[0], b[0], x) && QMultExact(a[1], b[1], y) && QMultExact(a[2], b[2], z) &&
           QAddExact(x, y, xy) && QAddExact(xy, z, out);
}

// Whether the line-and-plane routine cuts the line from S to Q at the cut plane with every
// difference, product, sum and its quotient in range: then its point is the written cut.
bool CutInRange(const QPoint S, const QPoint Q) {
    QPoint num, den;
    for (int i = 0; i < 3; i++) {
        if (!QSubExact(ClipPoint[i], S[i], num[i]) || !QSubExact(Q[i], S[i], den[i])) return false;
    }
    QFloat top, bottom, t;
    if (!QDotExact(ClipNorm, den, bottom) || bottom == 0 || !QDotExact(ClipNorm, num, top) ||
        !QDivExact(top, bottom, t))
        return false;
    for (int i = 0; i < 3; i++) {
        QFloat step, c;
        if (!QMultExact(t, den[i], step) || !QAddExact(S[i], step, c)) return false;
    }
    return true;
}

// The cut point of the edge from S (too close) to Q (visible), or from Q to S, on the plane
// z = -16.0: the one the line-and-plane routine gives, wherever its arithmetic and the
// projection of its point stay in range. Where a corner lies so nearly level with its neighbour
// that they cannot, the cut point is drawn back along the same line toward the visible corner
// until the projection can place it, so the face keeps its outline on the screen.
void CutPoint(QPoint I, const QPoint Visible, const QPoint S, const QPoint Q) {
    if (CutInRange(S, Q)) {
        QPoint s, q;
        QAssignQPoint(s, S);
        QAssignQPoint(q, Q);
        QIntersectLineAndPlane(I, s, q, ClipNorm, ClipPoint);
        if (QProjectHolds(I)) return;
    }
    const std::int64_t dz = static_cast<std::int64_t>(Q[2]) - S[2];
    const std::int64_t num = static_cast<std::int64_t>(ClipPoint[2]) - S[2];
    const double t = dz != 0 ? static_cast<double>(num) / static_cast<double>(dz) : 1e300;
    double exact[3];
    for (int i = 0; i < 3; i++) exact[i] = S[i] + t * (static_cast<double>(Q[i]) - S[i]);
    CutWithinReach(I, Visible, exact);
}

}  // namespace

std::int16_t ClipFaceWithTooClose(std::int16_t* NewNumSidesPtr, QPoint* OutPoly,
                                  const Face InFace) {
    const int n = InFace[0];
    int all = 1, any = 0;
    for (int j = 1; j <= n; j++) {
        all &= NameTooClose[InFace[j]];
        any |= NameTooClose[InFace[j]];
    }
    if (all) return -1;
    if (!any) return 1;

    // One pass over the corners: corners are classified against the near limit and cut at the
    // plane 6.0 farther away.
    *NewNumSidesPtr = 0;
    const QFloat* S = QPList[InFace[n]];
    QFloat SLoc = QWrapSub(QFrontClip, S[2]);
    for (int j = 1; j <= n; j++) {
        const QFloat* Q = QPList[InFace[j]];
        const QFloat QLoc = QWrapSub(QFrontClip, Q[2]);
        QPoint I;
        if (QLoc < 0) {
            if (SLoc > 0) {
                CutPoint(I, Q, S, Q);
                Output(NewNumSidesPtr, OutPoly, I);
            }
            Output(NewNumSidesPtr, OutPoly, Q);
        } else if (QLoc == 0) {
            Output(NewNumSidesPtr, OutPoly, Q);
        } else if (SLoc < 0) {
            CutPoint(I, S, S, Q);
            Output(NewNumSidesPtr, OutPoly, I);
        }
        S = Q;
        SLoc = QLoc;
    }
    return 0;
}
