// names' routines that nothing in the program calls: emptying the store, point names checked,
// deleted, swapped and searched, the face normals, the redraw of a range of points, edges and
// faces from their stored pixels, the sort of plain indices and the list of points too near.
#include "viewer/names/names.h"

#include <cassert>
#include <cstdint>
#include <cstdio>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/names/cut.h"
#include "viewer/names/qsort.h"
#include "viewer/qmath/mathcpp.h"
#include "viewer/qmath/qmath.h"

namespace {

constexpr QFloat kNearPointLimit = 1572864;  // 1.5

struct IntList {
    using Value = std::int16_t;
    std::int16_t* base;
    Value get(int k) const { return base[k - 1]; }
    void set(int k, Value v) const { base[k - 1] = v; }
    bool follows(Value x, Value y) const { return x > y; }
    bool precedes(Value x, Value y) const { return x < y; }
};

}  // namespace

// --- The store ---

std::int16_t Reset() {
    static const std::int32_t kUnread[3] = {0, 0, 0};
    InitNList(kUnread);
    NumFaces = 0;
    NumEdges = 0;
    NumPoints = 0;
    return 1;
}

// --- Point names ---

std::int16_t NameValid(std::int16_t Name) {
    // Names outside the list are never in use; looking them up would read outside NList.
    if (Name < 0 || Name >= MAXPOINTS) return 0;
    const std::int16_t i = NList[Name];
    return (i >= 0 && i < NumPoints && IList[i] == Name) ? 1 : 0;
}

std::int16_t DeletePoint(std::int16_t DelName) {
    if (NameValid(DelName) == 0) return 0;
    --NumPoints;
    // The point at the last index moves into the deleted point's place.
    IList[NList[DelName]] = IList[NumPoints];
    NList[IList[NumPoints]] = NList[DelName];
    NList[DelName] = NextName;
    NextName = DelName;
    return 1;
}

std::int16_t SwapIndices(std::int16_t Name0, std::int16_t Name1) {
    if (NameValid(Name0) == 0 || NameValid(Name1) == 0) return 0;
    const std::int16_t Index0 = NList[Name0];
    const std::int16_t Index1 = NList[Name1];
    IList[Index0] = Name1;
    IList[Index1] = Name0;
    NList[Name0] = Index1;
    NList[Name1] = Index0;
    return 1;
}

std::int16_t NameWithinEpsilon(std::int16_t Start, std::int16_t Length, const QPoint P,
                               QFloat Epsilon) {
    int Closest = -1;
    QFloat Near = Epsilon;
    for (int i = Start; i < Start + Length; ++i) {
        const QFloat* Q = QPList[IList[i]];
        const QFloat NewNear =
            QWrapAdd(QWrapAdd(Qabs(QWrapSub(P[0], Q[0])), Qabs(QWrapSub(P[1], Q[1]))),
                     Qabs(QWrapSub(P[2], Q[2])));
        if (NewNear < Near) {
            Closest = i;
            Near = NewNear;
        }
    }
    return Closest != -1 ? IList[Closest] : -1;
}

std::int16_t QNearPoint(std::int16_t Start, std::int16_t Length, const QPoint P) {
    return NameWithinEpsilon(Start, Length, P, kNearPointLimit);
}

void FindFaceNormals() {
    for (std::int16_t f = 0; f < NumFaces; ++f) {
        const Face& face = FaceList[f];
        if (face[1] == face[2] || face[2] == face[3] || face[3] == face[1]) {
            std::printf("Face #: %d, %d %d %d\n", f, face[1], face[2], face[3]);
            std::fflush(stdout);
            getch();
            cab("Two input parameters into QMakePNormal are identical!");
        }
        QMakePNormal(NormList[f], QPList[face[1]], QPList[face[2]], QPList[face[3]]);
    }
}

// --- The pipeline ---

void RedrawPntList(std::int16_t Start, std::int16_t Length, const Box& LMask, const Box& RMask) {
    assert(Start >= 0 && Length >= 0 &&
           Start + Length <= NumPoints);  // indices of the drawing order
    Color = 15;
    for (int i = Start; i < Start + Length; ++i) {
        ClipPixel(LeftPixelList[i], LMask);
        ClipPixel(RightPixelList[i], RMask);
    }
}

void SortIndices(std::int16_t n, std::int16_t* PlusArr) {
    IntList list{PlusArr};
    qsort(n, list);
}

void RedrawEdgeList(std::int16_t Start, std::int16_t Length, Box& LMask, Box& RMask) {
    setcolor(15);
    for (int e = Start; e < Start + Length; e++) {
        const std::int16_t P0 = EdgeList[e][0];
        const std::int16_t P1 = EdgeList[e][1];
        PixLine(LeftPixelList[NList[P0]], LeftPixelList[NList[P1]], LMask);
        PixLine(RightPixelList[NList[P0]], RightPixelList[NList[P1]], RMask);
    }
}

void MakeTooCloseList() {
    for (int i = 0; i < NumPoints; i++) {
        const std::int16_t name = IList[i];
        NameTooClose[name] = QPList[name][2] <= QFrontClip ? 1 : 0;
    }
}

void RedrawFaceList(std::int16_t Start, std::int16_t Length, Box& LMask, Box& RMask) {
    Pixel left[MAXCLIPVERTICES];
    Pixel right[MAXCLIPVERTICES];
    for (int f = Start; f < Start + Length; f++) {
        // The fill paints with FrontColor and BackColor; Color is set as it always was, and the
        // faces come out in whatever those hold.
        Color = static_cast<std::uint8_t>((f % 15) + 1);
        const Face& face = FaceList[f];
        const int n = face[0];
        for (int j = 1; j <= n; j++) {
            PixelAssign(left[j - 1], LeftPixelList[NList[face[j]]]);
            PixelAssign(right[j - 1], RightPixelList[NList[face[j]]]);
        }
        ClipFillPoly(n, left, LMask);
        ClipFillPoly(n, right, RMask);
    }
}
