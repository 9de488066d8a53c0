// The two stand-alone converters between older point files and the ".dat" form. They read the
// store's counts and lists directly and leave the store holding what they read.
#include <cinttypes>
#include <cstdio>

#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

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
