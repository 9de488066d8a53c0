// The model store's memory budget: twelve lists sized once from the free far heap in the
// proportions of the model about to be loaded, and cab, the one way out of the viewer.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "platform/api/store_budget.h"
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

bool FirstCall = true;

// The budget's sums are the lists' own element sizes.
static_assert(PointDataSize == sizeof(QPoint) + 3 * sizeof(std::int16_t) + 2 * sizeof(Pixel));
static_assert(EdgeDataSize == 2 * sizeof(Edge));
static_assert(FaceDataSize == sizeof(std::int16_t) + sizeof(Face) + 3 * sizeof(QPoint));

namespace {

constexpr QFloat kSixUnits = 6291456;  // 6.0: how far in front of QTooClose nothing projects

// A capacity of 0 or less takes nothing; a refused allocation ends the program.
void* TakeList(std::int16_t capacity, std::size_t element_size) {
    if (capacity <= 0) return nullptr;
    void* list = farcalloc(static_cast<unsigned long>(capacity), element_size);
    if (list == nullptr) cab("ERROR: not enough memory");
    return list;
}

// The first Count elements of a list given their pages at once (ready_memory), not one fault at
// a time as they are first written.
void ReadyList(void* List, std::int32_t Count, std::size_t ElementSize) {
    if (List != nullptr && Count > 0)
        ready_memory(List, static_cast<std::size_t>(Count) * ElementSize);
}

void SizeAndAllocate(const std::int32_t OptimalRatio[3]) {
    unsigned long free_bytes = coreleft();
    if (free_bytes <= CoreReserve) cab("ERROR: not enough memory");
    const std::uint32_t CoreSize = static_cast<std::uint32_t>(free_bytes - CoreReserve);
    const std::uint32_t GoodRatio = PointDataSize * static_cast<std::uint32_t>(OptimalRatio[0]) +
                                    EdgeDataSize * static_cast<std::uint32_t>(OptimalRatio[1]) +
                                    FaceDataSize * static_cast<std::uint32_t>(OptimalRatio[2]);
    // Weights that are all zero leave nothing to divide by: no list could be sized.
    if (GoodRatio == 0)
        cab("ERROR: not enough memory (the store was given no share for points, edges or faces)");
    const std::uint32_t n = CoreSize / GoodRatio;
    // A product past 32767 is held there: its low 16 bits alone would be a wrong capacity.
    MAXPOINTS = HeldCapacity(n, OptimalRatio[0]);
    MAXEDGES = HeldCapacity(n, OptimalRatio[1]);
    MAXFACES = HeldCapacity(n, OptimalRatio[2]);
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
    // The file is read into memory here, once, and its counts are parsed; the load goes on from
    // the same copy. A file that cannot be read leaves the array as it was.
    std::int32_t Counts[3];
    if (!ReadModelCounts(FileName, Counts)) return;
    for (int i = 0; i < 3; ++i) OptimalRatio[i] = Counts[i];
}

void InitNList(const std::int32_t OptimalRatio[3]) {
    if (FirstCall) {
        SizeAndAllocate(OptimalRatio);
        FirstCall = false;
        // Written whole below, every time.
        ReadyList(NList, MAXPOINTS, sizeof(std::int16_t));
        ReadyList(IList, MAXPOINTS, sizeof(std::int16_t));
    }
    for (std::int16_t i = 0; i < MAXPOINTS; ++i) NList[i] = static_cast<std::int16_t>(i + 1);
    NextName = 0;
    NumPoints = 0;
    for (std::int16_t i = 0; i < MAXPOINTS; ++i) IList[i] = 0;
}

void ReadyStore(std::int32_t Points, std::int32_t Edges, std::int32_t Faces) {
    // A fresh store gives the points the names of their places, so both kinds of list are
    // covered from their starts.
    const std::int32_t points = std::min<std::int32_t>(NumPoints + Points, MAXPOINTS);
    const std::int32_t edges = std::min<std::int32_t>(NumEdges + Edges, MAXEDGES);
    const std::int32_t faces = std::min<std::int32_t>(NumFaces + Faces, MAXFACES);
    ReadyList(QPList, points, sizeof(QPoint));
    ReadyList(NameTooClose, points, sizeof(std::int16_t));
    ReadyList(LeftPixelList, points, sizeof(Pixel));
    ReadyList(RightPixelList, points, sizeof(Pixel));
    ReadyList(EdgeList, edges, sizeof(Edge));
    ReadyList(SEdgeList, edges, sizeof(Edge));
    ReadyList(FaceList, faces, sizeof(Face));
    ReadyList(NormList, faces, sizeof(QPoint));
}
