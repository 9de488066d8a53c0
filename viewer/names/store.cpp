// The model store's memory budget: twelve lists sized once from the free far heap in the
// proportions of the model about to be loaded, and cab, the one way out of the viewer.
#include <cstdio>
#include <cstdlib>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "viewer/edclip/edclip.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

std::int16_t MAXPOINTS = 0;
std::int16_t MAXEDGES = 0;
std::int16_t MAXFACES = 0;
std::int16_t NumPoints = 0;
std::int16_t NumEdges = 0;
std::int16_t NumFaces = 0;
std::int16_t NextName = 0;

QPoint* QPList = nullptr;
std::int16_t* IList = nullptr;
std::int16_t* NList = nullptr;
Edge* SEdgeList = nullptr;
std::int16_t* SFaceList = nullptr;
std::int16_t* NameTooClose = nullptr;
Pixel* LeftPixelList = nullptr;
Pixel* RightPixelList = nullptr;
Edge* EdgeList = nullptr;
Face* FaceList = nullptr;
QPoint* NormList = nullptr;
QPoint (*FaceBoundList)[2] = nullptr;

QFloat QTooClose = 0;
QFloat QFrontClip = 0;
QPoint ClipPoint = {0, 0, 0};

namespace {

constexpr unsigned long kReserveBytes = 30000;
// Bytes one point, edge and face cost over all the lists of its kind.
constexpr std::uint32_t PointDataSize = 26;  // QPList, IList, NList, NameTooClose, two pixels
constexpr std::uint32_t EdgeDataSize = 12;   // SEdgeList, EdgeList
constexpr std::uint32_t FaceDataSize = 58;   // SFaceList, FaceList, NormList, FaceBoundList
constexpr QFloat kSixUnits = 6291456;        // 6.0: how far in front of QTooClose nothing projects

bool FirstCall = true;

// A capacity of 0 or less takes nothing; a refused allocation ends the program.
void* TakeList(std::int16_t capacity, std::size_t element_size) {
    if (capacity <= 0) return nullptr;
    void* list = farcalloc(static_cast<unsigned long>(capacity), element_size);
    if (list == nullptr) cab("ERROR: not enough memory");
    return list;
}

// The product of the unit count and a weight, kept to its low 16 bits as the capacity.
std::int16_t Capacity(std::uint32_t units, std::int32_t weight) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(units * static_cast<std::uint32_t>(weight)));
}

void SizeAndAllocate(const std::int32_t OptimalRatio[3]) {
    unsigned long free_bytes = coreleft();
    if (free_bytes <= kReserveBytes) cab("ERROR: not enough memory");
    const std::uint32_t CoreSize = static_cast<std::uint32_t>(free_bytes - kReserveBytes);
    const std::uint32_t GoodRatio = PointDataSize * static_cast<std::uint32_t>(OptimalRatio[0]) +
                                    EdgeDataSize * static_cast<std::uint32_t>(OptimalRatio[1]) +
                                    FaceDataSize * static_cast<std::uint32_t>(OptimalRatio[2]);
    // Weights that are all zero leave nothing to divide by: no list could be sized.
    if (GoodRatio == 0)
        cab("ERROR: not enough memory (the store was given no share for points, edges or faces)");
    const std::uint32_t n = CoreSize / GoodRatio;
    MAXPOINTS = Capacity(n, OptimalRatio[0]);
    MAXEDGES = Capacity(n, OptimalRatio[1]);
    MAXFACES = Capacity(n, OptimalRatio[2]);
    // Without room for points or edges no model can be shown; faces may be left out.
    if (MAXPOINTS <= 0 || MAXEDGES <= 0) cab("ERROR: not enough memory");

    QPList = static_cast<QPoint*>(TakeList(MAXPOINTS, sizeof(QPoint)));
    IList = static_cast<std::int16_t*>(TakeList(MAXPOINTS, sizeof(std::int16_t)));
    NList = static_cast<std::int16_t*>(TakeList(MAXPOINTS, sizeof(std::int16_t)));
    SEdgeList = static_cast<Edge*>(TakeList(MAXEDGES, sizeof(Edge)));
    SFaceList = static_cast<std::int16_t*>(TakeList(MAXFACES, sizeof(std::int16_t)));
    NameTooClose = static_cast<std::int16_t*>(TakeList(MAXPOINTS, sizeof(std::int16_t)));
    LeftPixelList = static_cast<Pixel*>(TakeList(MAXPOINTS, sizeof(Pixel)));
    RightPixelList = static_cast<Pixel*>(TakeList(MAXPOINTS, sizeof(Pixel)));
    EdgeList = static_cast<Edge*>(TakeList(MAXEDGES, sizeof(Edge)));
    FaceList = static_cast<Face*>(TakeList(MAXFACES, sizeof(Face)));
    NormList = static_cast<QPoint*>(TakeList(MAXFACES, sizeof(QPoint)));
    FaceBoundList = static_cast<QPoint(*)[2]>(TakeList(MAXFACES, 2 * sizeof(QPoint)));

    QTooClose = QConFloat(TooClose);
    QFrontClip = QWrapSub(QTooClose, kSixUnits);
    ClipPoint[2] = QTooClose;
}

}  // namespace

void cab(const char* str) {
    Warning();
    closegraph();
    std::fputs(str != nullptr ? str : "", stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    dos_exit(1);
}

void GetOptimalRatio(std::int32_t OptimalRatio[3], const char* FileName) {
    std::FILE* file = std::fopen(FileName, "r");
    if (file == nullptr) return;
    for (int i = 0; i < 3; ++i) {
        // Each count is taken as its own token and converted with a saturating conversion, so a
        // number too long for 32 bits cannot make the read undefined; the model check that
        // follows refuses it.
        char token[64];
        if (std::fscanf(file, "%63s", token) != 1) break;
        char* end = nullptr;
        long value = std::strtol(token, &end, 10);
        if (end == token) break;
        if (value > INT32_MAX) value = INT32_MAX;
        if (value < INT32_MIN) value = INT32_MIN;
        OptimalRatio[i] = static_cast<std::int32_t>(value);
    }
    std::fclose(file);
}

void InitNList(const std::int32_t OptimalRatio[3]) {
    if (FirstCall) {
        SizeAndAllocate(OptimalRatio);
        FirstCall = false;
    }
    for (std::int16_t i = 0; i < MAXPOINTS; ++i) NList[i] = static_cast<std::int16_t>(i + 1);
    NextName = 0;
    NumPoints = 0;
    for (std::int16_t i = 0; i < MAXPOINTS; ++i) IList[i] = 0;
}
