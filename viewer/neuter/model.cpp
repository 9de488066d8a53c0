// The model file loader: the counts, then the points, edges and faces of one model into the
// store as the object obj.
#include <cstdio>

#include "viewer/edclip/edclip.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

namespace {
char LoadedName[256] = "";
}

const char* ModelFileName = LoadedName;

std::int16_t SilentLoad(const char* FileName) {
    std::FILE* ObjectFile = OpenModelFile(FileName);
    if (ObjectFile == nullptr) cab("File not found.");
    std::snprintf(LoadedName, sizeof LoadedName, "%s", FileName);
    ModelReader Reader;
    StartModelReader(Reader, ObjectFile, FileName);

    const std::int16_t StartPnt = NumPoints;
    obj->StartPoint = NumPoints;
    obj->StartEdge = NumEdges;
    obj->StartFace = NumFaces;

    // The file's counts, each within the 16-bit range of the store's indices.
    obj->NumPoints =
        static_cast<std::int16_t>(ReadModelInt(Reader, "the point count", 0, 0, 32767));
    obj->NumEdges = static_cast<std::int16_t>(ReadModelInt(Reader, "the edge count", 0, 0, 32767));
    obj->NumFaces = static_cast<std::int16_t>(ReadModelInt(Reader, "the face count", 0, 0, 32767));
    const QPoint QZero = {0, 0, 0};
    QAssignQPoint(obj->Position, QZero);

    for (int p = 0; p < obj->NumPoints; ++p) {
        QPoint TPoint;
        TPoint[0] = QConFloat(ReadModelCoordinate(Reader, "x of point %d", p));
        TPoint[1] = QConFloat(ReadModelCoordinate(Reader, "y of point %d", p));
        TPoint[2] = QConFloat(ReadModelCoordinate(Reader, "z of point %d", p));
        InsertPoint(TPoint);
    }

    // Point numbers refer to this file's own points only.
    const std::int32_t LastPoint = obj->NumPoints - 1;
    for (int e = 0; e < obj->NumEdges; ++e) {
        Edge AnEdge;
        AnEdge[0] =
            IList[StartPnt + ReadModelInt(Reader, "the first point of edge %d", e, 0, LastPoint)];
        AnEdge[1] =
            IList[StartPnt + ReadModelInt(Reader, "the second point of edge %d", e, 0, LastPoint)];
        AnEdge[2] = static_cast<std::int16_t>(
            ReadModelInt(Reader, "the colour of edge %d", e, INT16_MIN, INT16_MAX));
        AddEdgeToList(AnEdge[0], AnEdge[1], AnEdge[2]);
    }

    for (int f = 0; f < obj->NumFaces; ++f) {
        Face AFace = {};
        // Slot 7 holds the colour, so six corners are all a face can have.
        const auto NumSides =
            static_cast<std::int16_t>(ReadModelInt(Reader, "the corner count of face %d", f, 1, 6));
        for (int j = 1; j <= NumSides; ++j) {
            char what[64];
            std::snprintf(what, sizeof what, "corner %d of face %%d", j);
            AFace[j] = IList[StartPnt + ReadModelInt(Reader, what, f, 0, LastPoint)];
        }
        AFace[7] = static_cast<std::int16_t>(
            ReadModelInt(Reader, "the colour of face %d", f, INT16_MIN, INT16_MAX));
        AFace[0] = NumSides;
        AFace[8] = AFace[7];
        AddFaceToList(AFace);
    }

    // The first frame on each page erases both whole viewports.
    AssignBox(obj->LBndBox[0], LScreenMask);
    AssignBox(obj->LBndBox[1], LScreenMask);
    AssignBox(obj->RBndBox[0], RScreenMask);
    AssignBox(obj->RBndBox[1], RScreenMask);
    std::fclose(ObjectFile);
    return 1;
}
