// Edge drawing: every edge of a range as a line in both eye viewports, farthest first, cut where
// it crosses the near limit.
#include <cstdint>

#include "platform/api/graphics.h"
#include "viewer/edclip/edclip.h"
#include "viewer/names/cut.h"
#include "viewer/names/names.h"
#include "viewer/qmath/mathcpp.h"
#include "viewer/qmath/qmath.h"

std::int16_t ColorMode = 1;

int EdgeColour(int e) { return ColorMode ? EdgeList[e][2] : (e % 15) + 1; }

namespace {

constexpr QFloat kParallel = 65536;          // 1/16: an edge this level with the limit is not cut
constexpr QFloat kCutLimit = 200 * 1048576;  // 200.0
constexpr int kFetchAhead = 8;               // edges between a record's fetch and its use

void Widen(Box& b, const Pixel& p) {
    if (p.x < b.left) b.left = p.x;
    if (p.x > b.right) b.right = p.x;
    if (p.y < b.top) b.top = p.y;
    if (p.y > b.bottom) b.bottom = p.y;
}

// The point where the edge from the visible end V to the hidden end H crosses z = QFrontClip, as
// the quotients A/dz and B/dz place it, wherever they stay in range and its pixels fit 16 bits.
// Where they cannot, the point is drawn back along the edge toward V until its pixels fit: the
// part of the edge that can be on screen is drawn, never a wrapped line.
void CutEdge(QPoint T, const QFloat* Z0, const QFloat* V, QFloat A, QFloat B, QFloat dz) {
    QFloat qa, qb;
    if (QDivExact(A, dz, qa) && QAddExact(qa, Z0[0], T[0]) && QDivExact(B, dz, qb) &&
        QAddExact(qb, Z0[1], T[1])) {
        T[2] = QFrontClip;
        if (QProjectHolds(T)) return;
    }
    const double exact[3] = {
        static_cast<double>(A) * 1048576.0 / dz + Z0[0],
        static_cast<double>(B) * 1048576.0 / dz + Z0[1],
        static_cast<double>(QFrontClip),
    };
    CutWithinReach(T, V, exact);
}

}  // namespace

void DrawEdgeList(std::int16_t Start, std::int16_t Length, Box& LBndBox, Box& RBndBox) {
    const int end = Start + Length;
    // Depth keys: the mean z of the two ends, halved by a shift.
    for (int e = Start; e < end; e++) {
        const QFloat key = QWrapAdd(QPList[EdgeList[e][0]][2], QPList[EdgeList[e][1]][2]) >> 1;
        const std::uint32_t k = static_cast<std::uint32_t>(key);
        SEdgeList[e][0] = static_cast<std::int16_t>(k & 0xFFFFu);
        SEdgeList[e][1] = static_cast<std::int16_t>(k >> 16);
        SEdgeList[e][2] = static_cast<std::int16_t>(e);
    }
    SortEdgesToDraw(Length, SEdgeList + Start);

    // Farthest first, so nearer edges are drawn over farther ones.
    for (int p = end - 1; p >= Start; p--) {
        // The sorted order visits the edges' records, names and pixels at random: those of the
        // edges a few places on are fetched ahead, each list once the one before it is there.
        if (p - 2 * kFetchAhead >= Start)
            __builtin_prefetch(EdgeList[SEdgeList[p - 2 * kFetchAhead][2]]);
        if (p - kFetchAhead >= Start) {
            const Edge& ahead = EdgeList[SEdgeList[p - kFetchAhead][2]];
            __builtin_prefetch(&NList[ahead[0]]);
            __builtin_prefetch(&NList[ahead[1]]);
            __builtin_prefetch(&NameTooClose[ahead[0]]);
            __builtin_prefetch(&NameTooClose[ahead[1]]);
        }
        if (p - kFetchAhead / 2 >= Start) {
            const Edge& ahead = EdgeList[SEdgeList[p - kFetchAhead / 2][2]];
            const std::int16_t N0 = NList[ahead[0]], N1 = NList[ahead[1]];
            __builtin_prefetch(&LeftPixelList[N0]);
            __builtin_prefetch(&LeftPixelList[N1]);
            __builtin_prefetch(&RightPixelList[N0]);
            __builtin_prefetch(&RightPixelList[N1]);
        }
        const int e = SEdgeList[p][2];
        const std::int16_t P0 = EdgeList[e][0];
        const std::int16_t P1 = EdgeList[e][1];
        const QFloat* Z0 = QPList[P0];
        const QFloat* Z1 = QPList[P1];
        setcolor(EdgeColour(e));

        const bool close0 = NameTooClose[P0] != 0;
        const bool close1 = NameTooClose[P1] != 0;
        if (!close0 && !close1) {
            PixLine(LeftPixelList[NList[P0]], LeftPixelList[NList[P1]], LScreenMask);
            PixLine(RightPixelList[NList[P0]], RightPixelList[NList[P1]], RScreenMask);
            continue;
        }
        if (close0 && close1) continue;

        // One end too close: cut the edge where it crosses the near limit.
        const QFloat dz = QWrapSub(Z1[2], Z0[2]);
        if (Qabs(dz) <= kParallel) continue;
        const QFloat A = QMult(QWrapSub(Z1[0], Z0[0]), QWrapSub(QFrontClip, Z0[2]));
        const QFloat B = QMult(QWrapSub(Z1[1], Z0[1]), QWrapSub(QFrontClip, Z0[2]));
        if (A >= kCutLimit || B >= kCutLimit) continue;
        QPoint T;
        CutEdge(T, Z0, close0 ? Z1 : Z0, A, B, dz);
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
}
