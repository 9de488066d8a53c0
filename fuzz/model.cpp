// The model file loader, from the header counts through the faces and the fit: any bytes as a
// model file either load into the store within its capacities, or end through the viewer's one
// exit with status 1; and the same bytes fed through a pipe load exactly as the file does.
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "fuzz/harness.h"
#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "platform/api/store_budget.h"
#include "viewer/edclip/edclip.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"

namespace {

constexpr QFloat kFitSize = 12582912;  // 12.0, as the viewer fits its models
// The store is sized from this much of the heap: the capacities stay a few thousand, so a file
// may ask for more than the store holds, and emptying the store for each run stays quick.
constexpr unsigned long kFuzzHeap = 423204;

// Start-up's steps from the ratio reading to the fit, into the emptied store; the exit status,
// or -1 when the model loaded.
int Load(const char* name) {
    Reset();
    std::int32_t ratio[3] = {0, 0, 0};
    return fuzz::UntilExit([&] {
        GetOptimalRatio(ratio, name);
        CheckModelCounts(name);
        ShareOutRatio(ratio);
        SilentLoad(name);
        AutoScaleAndCenter(kFitSize);
    });
}

// What the store holds: the counts, every point in drawing order, every edge and every face's
// corner count, corners and colours.
std::vector<std::int32_t> StoreContents() {
    std::vector<std::int32_t> held = {NumPoints, NumEdges, NumFaces};
    for (int i = 0; i < NumPoints; ++i)
        for (int k = 0; k < 3; ++k) held.push_back(QPList[IList[i]][k]);
    for (int e = 0; e < NumEdges; ++e)
        for (int k = 0; k < 3; ++k) held.push_back(EdgeList[e][k]);
    for (int f = 0; f < NumFaces; ++f) {
        for (int k = 0; k <= FaceList[f][0] && k <= 6; ++k) held.push_back(FaceList[f][k]);
        held.push_back(FaceList[f][7]);
        held.push_back(FaceList[f][8]);
    }
    return held;
}

// The same bytes from the read end of a pipe, as a shell's <(cat model.sim) gives them. A pipe
// made large enough takes them all at once; otherwise a writer keeps it filled.
int LoadThroughPipe(const std::uint8_t* data, std::size_t size) {
    int ends[2];
    if (pipe(ends) != 0) fuzz::Broken("no pipe");
    const auto write_all = [&] {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = write(ends[1], data + done, size - done);
            if (n <= 0) break;  // the reader has gone
            done += static_cast<std::size_t>(n);
        }
        close(ends[1]);
    };
    const int room = fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
    std::thread writer;
    if (room >= 0 && static_cast<std::size_t>(room) >= size)
        write_all();
    else
        writer = std::thread(write_all);
    const std::string name = "/dev/fd/" + std::to_string(ends[0]);
    const int status = Load(name.c_str());
    close(ends[0]);
    if (writer.joinable()) writer.join();
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratch();
    // A reader that stops early must not end the run through the writer's signal.
    std::signal(SIGPIPE, SIG_IGN);
    int driver = EGA, mode = EGAHI;
    registerbgidriver(EGAVGA_driver);
    initgraph(&driver, &mode, "");
    obj = &TheObject;
    // The store is sized once per run, as in the viewer; here in the shipped model's proportions
    // (points, edges and faces 6, 10 and 3 twentieths).
    static void* const set_aside = farcalloc(FarHeapAtStart - kFuzzHeap, 1);
    if (set_aside == nullptr) fuzz::Broken("no far heap");
    std::int32_t ratio[3] = {6, 10, 3};
    InitNList(ratio);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile("model.sim", data, size);
    const int status = Load("model.sim");
    FUZZ_CHECK(status == -1 || status == 1);
    FUZZ_CHECK(NumPoints >= 0 && NumPoints <= MAXPOINTS);
    FUZZ_CHECK(NumEdges >= 0 && NumEdges <= MAXEDGES);
    FUZZ_CHECK(NumFaces >= 0 && NumFaces <= MAXFACES);
    if (status == -1) {
        // Every edge and face corner names a point in use; a face of no corners is loaded too.
        for (int e = 0; e < NumEdges; ++e)
            FUZZ_CHECK(NameValid(EdgeList[e][0]) && NameValid(EdgeList[e][1]));
        for (int f = 0; f < NumFaces; ++f) {
            FUZZ_CHECK(FaceList[f][0] >= 0 && FaceList[f][0] <= 6);
            for (int j = 1; j <= FaceList[f][0]; ++j) FUZZ_CHECK(NameValid(FaceList[f][j]));
        }
    }
    const std::vector<std::int32_t> from_file = StoreContents();
    FUZZ_CHECK(LoadThroughPipe(data, size) == status);
    FUZZ_CHECK(StoreContents() == from_file);
    return 0;
}
