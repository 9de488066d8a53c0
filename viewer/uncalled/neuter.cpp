// neuter's routines that nothing in the program calls: the draw-mode switch, the overlap of two
// screen boxes, the position updates, zoom and the model utilities (a regular polygon, the
// cursor patches, the refusal beep), and the two stand-alone converters between older point
// files and the ".dat" form, which read the store's counts and lists directly and leave the
// store holding what they read.
#include "viewer/neuter/neuter.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "viewer/names/names.h"
#include "viewer/qmath/qmath.h"

// --- Start-up, the object and motion ---

std::int16_t ToggleDrawMode() {
    DrawMode = static_cast<std::int16_t>((DrawMode + 1) % MaxDrawModes);
    return 1;
}

void IntersectBoxes(Box& OutBox, const Box& BoxA, const Box& BoxB) {
    // Every value is chosen before OutBox is written, so it may be one of the two boxes.
    const Box out = {
        BoxA.top > BoxB.top ? BoxA.top : BoxB.top,
        BoxA.bottom < BoxB.bottom ? BoxA.bottom : BoxB.bottom,
        BoxA.left > BoxB.left ? BoxA.left : BoxB.left,
        BoxA.right < BoxB.right ? BoxA.right : BoxB.right,
    };
    OutBox = out;
}

void UpdatePosit(QPoint APoint) {
    QPoint DeltaPosit;
    GetDeltaPosit(DeltaPosit);
    QAdd(APoint, APoint, DeltaPosit);
}

void ResetPosit(QPoint APoint) {
    APoint[0] = 0;
    APoint[1] = 0;
    APoint[2] = 0;
}

// --- Zoom and model utilities ---

QMapType CursorMap = {};

void ZoomOut() {
    QPMIdentity();
    QRescalePM(524288);
    TransfPList(obj->StartPoint, obj->NumPoints, obj->Position);
    ObjectRadius >>= 1;
}

void ZoomIn() {
    QPMIdentity();
    QRescalePM(2097152);
    TransfPList(obj->StartPoint, obj->NumPoints, obj->Position);
    // A front point nearer than the too-close distance pushes the grown object away.
    if (FrontPoint[2] < -16777216) {
        QPoint Offset = {0, 0, ObjectRadius > QDistToScreen ? ObjectRadius : QDistToScreen};
        AddPList(obj->StartPoint, obj->NumPoints, Offset);
        QAdd(obj->Position, obj->Position, Offset);
    }
    ObjectRadius = static_cast<QFloat>(static_cast<std::uint32_t>(ObjectRadius) << 1);
}

void FindCenterOfPolygon(QPoint Center, const Face AFace) {
    const int n = AFace[0];
    Center[0] = Center[1] = Center[2] = 0;
    for (int j = 1; j <= n; j++) QAdd(Center, Center, QPList[AFace[j]]);
    for (int i = 0; i < 3; i++) Center[i] = QDiv(Center[i], n * 1048576);
}

void MakeRegPolygon(std::int16_t NumSides) {
    // A face holds at most 6 corners; other counts build nothing.
    if (NumSides < 3 || NumSides > 6) return;
    const int n = NumSides;
    static const QPoint UnitX = {1048576, 0, 0};
    Face AFace = {};
    QPoint NewPoint = {0, 0, 0};
    AFace[1] = InsertPoint(NewPoint);
    QAssignQPoint(NewPoint, UnitX);
    QPoint SideVector;
    QAssignQPoint(SideVector, UnitX);
    AFace[2] = InsertPoint(NewPoint);
    QPMIdentity();
    qastep = -6.2831853f / static_cast<float>(n);
    QUpdateTrigs();
    QRotatePMz();
    for (int i = 2; i <= n - 1; i++) {
        QTransform(SideVector, SideVector);
        QAdd(NewPoint, NewPoint, SideVector);
        AFace[i + 1] = InsertPoint(NewPoint);
    }
    for (int i = 1; i <= n - 1; i++)
        AddEdgeToList(AFace[i], AFace[i + 1], static_cast<std::int16_t>((i % 15) + 1));
    AddEdgeToList(AFace[n], AFace[1], 1);
    AFace[0] = static_cast<std::int16_t>(n);
    AFace[7] = 15;
    AFace[8] = 15;
    AddFaceToList(AFace);
}

void MakeCursor() {
    setcolor(15);
    rectangle(10, 10, 11, 11);
    rectangle(20, 20, 21, 21);
    CursorMap.LeftMap = std::malloc(imagesize(10, 10, 11, 11));
    CursorMap.RightMap = std::malloc(imagesize(20, 20, 21, 21));
    if (CursorMap.LeftMap == nullptr || CursorMap.RightMap == nullptr)
        cab("ERROR: not enough memory");
    getimage(10, 10, 11, 11, CursorMap.LeftMap);
    getimage(20, 20, 21, 21, CursorMap.RightMap);
    setcolor(0);
    rectangle(10, 10, 11, 11);
    rectangle(20, 20, 21, 21);
}

void NoPick() {
    sound(100);
    delay(100);
    nosound();
}

// --- The converters ---

namespace {

constexpr int kFixedTableSize = 1000;  // points of "qarc3.sim"
constexpr int kFloatTableSize = 100;   // points of one "<letter>.pts"

QPoint FixedTable[kFixedTableSize];
QPoint FloatTable[kFloatTableSize];

// The counts go straight into the store; what does not fit the point table or the store's lists
// is refused rather than written past their ends.
void ReadConverterCounts(ModelReader& Reader, int TableSize) {
    NumPoints = static_cast<std::int16_t>(ReadModelInt(Reader, "the point count", 0, 0, 32767));
    NumEdges = static_cast<std::int16_t>(ReadModelInt(Reader, "the edge count", 0, 0, 32767));
    NumFaces = static_cast<std::int16_t>(ReadModelInt(Reader, "the face count", 0, 0, 32767));
    if (NumPoints > TableSize)
        ModelFileError(Reader, "%d points do not fit the converter's table of %d", NumPoints,
                       TableSize);
    if (NumEdges > MAXEDGES)
        ModelFileError(Reader, "%d edges do not fit the store's %d", NumEdges, MAXEDGES);
    if (NumFaces > MAXFACES)
        ModelFileError(Reader, "%d faces do not fit the store's %d", NumFaces,
                       MAXFACES < 0 ? 0 : MAXFACES);
}

// Faces of both older forms: the corner count, the corners counted from 1, two numbers that are
// dropped; the count is stored last.
void ReadConverterFaces(ModelReader& Reader) {
    for (int f = 0; f < NumFaces; ++f) {
        const auto n =
            static_cast<std::int16_t>(ReadModelInt(Reader, "the corner count of face %d", f, 1, 6));
        for (int j = 1; j <= n; ++j)
            FaceList[f][j] = static_cast<std::int16_t>(
                ReadModelInt(Reader, "a corner of face %d", f, 1, NumPoints) - 1);
        ReadModelInt(Reader, "the first closing number of face %d", f, INT32_MIN, INT32_MAX);
        ReadModelInt(Reader, "the second closing number of face %d", f, INT32_MIN, INT32_MAX);
        FaceList[f][0] = n;
    }
}

// The first half of the points joined to the second half.
void AddJoiningEdges() {
    const int half = NumPoints / 2;
    for (int i = 0; i < half; ++i)
        AddEdgeToList(static_cast<std::int16_t>(i), static_cast<std::int16_t>(i + half), 15);
}

std::FILE* CreateOutput(const char* Name) {
    std::FILE* out = std::fopen(Name, "w");
    if (out == nullptr) {
        char message[128];
        std::snprintf(message, sizeof message, "%s: cannot be written", Name);
        cab(message);
    }
    return out;
}

void WriteFaces(std::FILE* out) {
    for (int f = 0; f < NumFaces; ++f) {
        std::fprintf(out, "%d ", FaceList[f][0]);
        for (int j = 1; j <= FaceList[f][0]; ++j) std::fprintf(out, "%d ", FaceList[f][j]);
        std::fprintf(out, "\n");
    }
}

}  // namespace

std::int16_t FConObject() {
    std::FILE* in = OpenModelFile("qarc3.sim");
    // Without its input the converter has nothing to write; the store stays as it was.
    if (in == nullptr) return 1;
    ModelReader Reader;
    StartModelReader(Reader, in, "qarc3.sim");
    ReadConverterCounts(Reader, kFixedTableSize);
    for (int p = 0; p < NumPoints; ++p)
        for (int k = 0; k < 3; ++k)
            FixedTable[p][k] =
                ReadModelInt(Reader, "a raw coordinate of point %d", p, INT32_MIN, INT32_MAX);
    for (int e = 0; e < NumEdges; ++e) {
        EdgeList[e][0] = static_cast<std::int16_t>(
            ReadModelInt(Reader, "the first point of edge %d", e, 0, NumPoints - 1));
        EdgeList[e][1] = static_cast<std::int16_t>(
            ReadModelInt(Reader, "the second point of edge %d", e, 0, NumPoints - 1));
    }
    ReadConverterFaces(Reader);
    EndModelReader(Reader);
    std::fclose(in);

    AddJoiningEdges();

    std::FILE* out = CreateOutput("qarc3.dat");
    std::fprintf(out, "%d %d %d\n", NumPoints, NumEdges, NumFaces);
    for (int p = 0; p < NumPoints; ++p) {
        for (int k = 0; k < 3; ++k)
            std::fprintf(out, "%f ", static_cast<double>(FConQ(FixedTable[p][k])));
        std::fprintf(out, "\n");
    }
    for (int e = 0; e < NumEdges; ++e)
        std::fprintf(out, "%d %d %d \n", EdgeList[e][0], EdgeList[e][1], e % 15 + 1);
    WriteFaces(out);
    std::fclose(out);
    return 1;
}

std::int16_t QConObject() {
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        char in_name[8];
        char out_name[8];
        std::snprintf(in_name, sizeof in_name, "%c.pts", letter);
        std::snprintf(out_name, sizeof out_name, "%c.dat", letter);
        std::FILE* in = OpenModelFile(in_name);
        // A letter without its point file is skipped: there is nothing of it to convert.
        if (in == nullptr) continue;
        ModelReader Reader;
        StartModelReader(Reader, in, in_name);
        ReadConverterCounts(Reader, kFloatTableSize);
        for (int p = 0; p < NumPoints; ++p) {
            ReadModelInt(Reader, "the label of point %d", p, INT32_MIN, INT32_MAX);
            FloatTable[p][0] = QConFloat(ReadModelCoordinate(Reader, "x of point %d", p));
            FloatTable[p][1] = QConFloat(ReadModelCoordinate(Reader, "y of point %d", p));
            FloatTable[p][2] = QConFloat(ReadModelCoordinate(Reader, "z of point %d", p));
        }
        for (int e = 0; e < NumEdges; ++e) {
            EdgeList[e][0] = static_cast<std::int16_t>(
                ReadModelInt(Reader, "the first point of edge %d", e, 1, NumPoints) - 1);
            EdgeList[e][1] = static_cast<std::int16_t>(
                ReadModelInt(Reader, "the second point of edge %d", e, 1, NumPoints) - 1);
        }
        ReadConverterFaces(Reader);
        EndModelReader(Reader);
        std::fclose(in);

        AddJoiningEdges();

        std::FILE* out = CreateOutput(out_name);
        std::fprintf(out, "%d %d %d\n", NumPoints, NumEdges, NumFaces);
        for (int p = 0; p < NumPoints; ++p) {
            for (int k = 0; k < 3; ++k) std::fprintf(out, "%" PRId32 " ", FloatTable[p][k]);
            std::fprintf(out, "\n");
        }
        for (int e = 0; e < NumEdges; ++e)
            std::fprintf(out, "%d %d \n", EdgeList[e][0], EdgeList[e][1]);
        WriteFaces(out);
        std::fclose(out);
    }
    return 1;
}
