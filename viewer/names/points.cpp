// Point names and indices, the free chain of names, and the edge and face lists.

#include "viewer/names/names.h"
#include "viewer/qmath/qmath.h"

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
