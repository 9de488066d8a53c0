// Point names and indices, the free chain of names, and the edge and face lists.
#include <cstdio>

#include "platform/api/dos.h"
#include "viewer/names/names.h"
#include "viewer/qmath/mathcpp.h"
#include "viewer/qmath/qmath.h"

namespace {
constexpr QFloat kNearPointLimit = 1572864;  // 1.5
}

std::int16_t NameValid(std::int16_t Name) {
    // Names outside the list are never in use; looking them up would read outside NList.
    if (Name < 0 || Name >= MAXPOINTS) return 0;
    const std::int16_t i = NList[Name];
    return (i >= 0 && i < NumPoints && IList[i] == Name) ? 1 : 0;
}

std::int16_t InsertPoint(const QPoint NewPoint) {
    if (NumPoints >= MAXPOINTS)
        cab("ERROR: You tried to add one point too many.\nTry freeing up more memory");
    const std::int16_t NewName = NextName;
    IList[NumPoints] = NewName;
    NextName = NList[NewName];
    NList[NewName] = NumPoints;
    QAssignQPoint(QPList[NewName], NewPoint);
    ++NumPoints;
    return NewName;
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

std::int16_t AddEdgeToList(std::int16_t p0Ind, std::int16_t p1Ind, std::int16_t EdgeColor) {
    if (NumEdges >= MAXEDGES)
        cab("ERROR: You tried to add one edge too many.\nTry freeing up more memory");
    EdgeList[NumEdges][0] = p0Ind;
    EdgeList[NumEdges][1] = p1Ind;
    EdgeList[NumEdges][2] = EdgeColor;
    return NumEdges++;
}

std::int16_t AddFaceToList(const Face AFace) {
    if (NumFaces >= MAXFACES)
        cab("ERROR: You tried to add one face too many.\nTry freeing up more memory");
    Face& stored = FaceList[NumFaces];
    // A count beyond the six corner slots would copy over the colour slots and past the record.
    const int n = AFace[0] < 0 ? 0 : (AFace[0] > 6 ? 6 : AFace[0]);
    for (int j = 0; j <= n; ++j) stored[j] = AFace[j];
    stored[0] = AFace[0];
    stored[7] = AFace[7];
    stored[8] = AFace[8];
    return NumFaces++;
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
