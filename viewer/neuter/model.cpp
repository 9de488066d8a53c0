// The model file loader: the counts, then the points, edges and faces of one model into the
// store as the object obj. The file is read into memory once, for GetOptimalRatio, and its counts
// parsed once; the start-up check and the load go on from the same copy.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "viewer/edclip/edclip.h"
#include "viewer/names/names.h"
#include "viewer/neuter/model_numbers.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

namespace {

char LoadedName[256] = "";

// The model file start-up is loading.
struct LoadingModel {
    std::string Name;                    // as given
    bool Read = false;                   // it was opened and read; if not, Error says why
    int Error = 0;                       // an errno value
    bool Taken = true;                   // a load has begun from this copy
    std::int32_t Counts[3] = {0, 0, 0};  // points, edges, faces
    ModelReader Reader;                  // the copy, its counts read
};
LoadingModel Model;

// Reads the file whole into memory and parses its three counts, each within the 16-bit range of
// the store's indices.
void ReadModel(const char* FileName) {
    Model.Name = FileName;
    Model.Taken = false;
    std::FILE* file = OpenModelFile(FileName);
    Model.Read = file != nullptr;
    if (file == nullptr) {
        Model.Error = errno;
        return;
    }
    StartModelReader(Model.Reader, file, Model.Name.c_str());
    std::fclose(file);
    Model.Counts[0] = ReadModelInt(Model.Reader, "the point count", 0, 0, 32767);
    Model.Counts[1] = ReadModelInt(Model.Reader, "the edge count", 0, 0, 32767);
    Model.Counts[2] = ReadModelInt(Model.Reader, "the face count", 0, 0, 32767);
}

// The copy of FileName that ReadModelCounts made and no load has taken yet, or else a copy read
// now.
LoadingModel& ModelFor(const char* FileName) {
    if (Model.Taken || Model.Name != FileName) ReadModel(FileName);
    return Model;
}

// The written message on standard output, and beside it which file and why on standard error.
[[noreturn]] void ModelNotFound(const LoadingModel& File) {
    std::fprintf(stderr, "stereon: %s: %s\n", File.Name.c_str(), std::strerror(File.Error));
    cab("File not found.");
}

// The adapter takes the low four bits of a colour, so 16 draws as 0 and -1 as 15; a face takes
// the low byte first, and 254 there paints nothing. The first colour outside 0 … 15 in a file is
// named, so that an edge or a face drawn black, or not at all, is no mystery.
void NoteColour(const ModelReader& Reader, bool OfFace, int Colour, bool& Noted) {
    if (Noted || (Colour >= 0 && Colour <= 15)) return;
    Noted = true;
    if (OfFace && (Colour & 0xFF) == 254) {
        std::fprintf(stderr, "stereon: %s: line %d: face colour %d is not drawn\n", Reader.Name,
                     ModelTokenLine(Reader), Colour);
        return;
    }
    std::fprintf(stderr, "stereon: %s: line %d: %s colour %d is drawn as %d\n", Reader.Name,
                 ModelTokenLine(Reader), OfFace ? "face" : "edge", Colour, Colour & 15);
}

// ReadModelInt and ReadModelCoordinate with their plain way laid into the loader's loops, which
// read nearly every number of the file.
[[gnu::always_inline]] inline std::int32_t ReadInt(ModelReader& Reader, const char* What, int Item,
                                                   int Item2, std::int32_t Lowest,
                                                   std::int32_t Highest) {
    std::int32_t Value = 0;
    if (ReadPlainModelInt(Reader, Lowest, Highest, Value)) [[likely]]
        return Value;
    return ReadModelInt(Reader, What, Item, Item2, Lowest, Highest);
}

[[gnu::always_inline]] inline float ReadCoordinate(ModelReader& Reader, const char* What,
                                                   int Item) {
    float Value = 0;
    if (ReadPlainModelCoordinate(Reader, Value)) [[likely]]
        return Value;
    return ReadModelCoordinate(Reader, What, Item);
}

// A coordinate (a float strictly within ±1024) as a QFloat: times 2^20 exactly, in single
// precision too, and below 2^30, so truncating the product gives what QConFloat gives, without
// its long double.
QFloat QConCoordinate(float Coordinate) { return static_cast<QFloat>(Coordinate * 1048576.0f); }

}  // namespace

const char* ModelFileName = LoadedName;

bool ReadModelCounts(const char* FileName, std::int32_t Counts[3]) {
    ReadModel(FileName);
    if (!Model.Read) return false;
    for (int i = 0; i < 3; ++i) Counts[i] = Model.Counts[i];
    return true;
}

void CheckModelCounts(const char* FileName) {
    const LoadingModel& File = ModelFor(FileName);
    if (!File.Read) ModelNotFound(File);
    if (File.Counts[0] + File.Counts[1] + File.Counts[2] == 0)
        ModelFileError(File.Reader,
                       "the counts of points, edges and faces add up to 0: there is no "
                       "model to show");
}

std::int16_t SilentLoad(const char* FileName) {
    LoadingModel& File = ModelFor(FileName);
    File.Taken = true;
    if (!File.Read) ModelNotFound(File);
    std::snprintf(LoadedName, sizeof LoadedName, "%s", FileName);
    ModelReader& Reader = File.Reader;
    bool ColourNoted = false;

    const std::int16_t StartPnt = NumPoints;
    obj->StartPoint = NumPoints;
    obj->StartEdge = NumEdges;
    obj->StartFace = NumFaces;

    // The file's counts, as the copy's first reader parsed them.
    obj->NumPoints = static_cast<std::int16_t>(File.Counts[0]);
    obj->NumEdges = static_cast<std::int16_t>(File.Counts[1]);
    obj->NumFaces = static_cast<std::int16_t>(File.Counts[2]);
    const QPoint QZero = {0, 0, 0};
    QAssignQPoint(obj->Position, QZero);
    ReadyStore(File.Counts[0], File.Counts[1], File.Counts[2]);

    for (int p = 0; p < obj->NumPoints; ++p) {
        QPoint TPoint;
        TPoint[0] = QConCoordinate(ReadCoordinate(Reader, "x of point %d", p));
        TPoint[1] = QConCoordinate(ReadCoordinate(Reader, "y of point %d", p));
        TPoint[2] = QConCoordinate(ReadCoordinate(Reader, "z of point %d", p));
        InsertPoint(TPoint);
    }

    // Point numbers refer to this file's own points only.
    const std::int32_t LastPoint = obj->NumPoints - 1;
    for (int e = 0; e < obj->NumEdges; ++e) {
        Edge AnEdge;
        AnEdge[0] =
            IList[StartPnt + ReadInt(Reader, "the first point of edge %d", e, 0, 0, LastPoint)];
        AnEdge[1] =
            IList[StartPnt + ReadInt(Reader, "the second point of edge %d", e, 0, 0, LastPoint)];
        AnEdge[2] = static_cast<std::int16_t>(
            ReadInt(Reader, "the colour of edge %d", e, 0, INT16_MIN, INT16_MAX));
        NoteColour(Reader, false, AnEdge[2], ColourNoted);
        AddEdgeToList(AnEdge[0], AnEdge[1], AnEdge[2]);
    }

    for (int f = 0; f < obj->NumFaces; ++f) {
        Face AFace = {};
        // Slot 7 holds the colour, so six corners are all a face can have. A face of no corners
        // keeps its corner slots zero and is simply never painted: it loads.
        const auto NumSides =
            static_cast<std::int16_t>(ReadInt(Reader, "the corner count of face %d", f, 0, 0, 6));
        for (int j = 1; j <= NumSides; ++j)
            AFace[j] =
                IList[StartPnt + ReadInt(Reader, "corner %d of face %d", j, f, 0, LastPoint)];
        AFace[7] = static_cast<std::int16_t>(
            ReadInt(Reader, "the colour of face %d", f, 0, INT16_MIN, INT16_MAX));
        NoteColour(Reader, true, AFace[7], ColourNoted);
        AFace[0] = NumSides;
        AFace[8] = AFace[7];
        AddFaceToList(AFace);
    }

    // The first frame on each page erases both whole viewports.
    AssignBox(obj->LBndBox[0], LScreenMask);
    AssignBox(obj->LBndBox[1], LScreenMask);
    AssignBox(obj->RBndBox[0], RScreenMask);
    AssignBox(obj->RBndBox[1], RScreenMask);
    // The copy has served its load.
    EndModelReader(Reader);
    return 1;
}
