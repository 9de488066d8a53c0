// The model file loader, from the header counts through the faces and the fit: any bytes as a
// model file either load into the store within its capacities, or end through the viewer's one
// exit with status 1.
#include "fuzz/harness.h"
#include "platform/api/graphics.h"
#include "viewer/edclip/edclip.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"

namespace {
constexpr QFloat kFitSize = 12582912;  // 12.0, as the viewer fits its models
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratch();
    int driver = EGA, mode = EGAHI;
    registerbgidriver(EGAVGA_driver);
    initgraph(&driver, &mode, "");
    obj = &TheObject;
    // The store is sized once per run, as in the viewer; here in the shipped model's proportions
    // (points, edges and faces 6, 10 and 3 twentieths), so a file may ask for more than it holds.
    std::int32_t ratio[3] = {6, 10, 3};
    InitNList(ratio);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile("model.sim", data, size);
    Reset();
    std::int32_t ratio[3] = {0, 0, 0};
    const int status = fuzz::UntilExit([&] {
        GetOptimalRatio(ratio, "model.sim");
        CheckModelCounts("model.sim");
        ShareOutRatio(ratio);
        SilentLoad("model.sim");
        AutoScaleAndCenter(kFitSize);
    });
    FUZZ_CHECK(status == -1 || status == 1);
    FUZZ_CHECK(NumPoints >= 0 && NumPoints <= MAXPOINTS);
    FUZZ_CHECK(NumEdges >= 0 && NumEdges <= MAXEDGES);
    FUZZ_CHECK(NumFaces >= 0 && NumFaces <= MAXFACES);
    if (status == -1) {
        // Every edge and face corner names a point in use.
        for (int e = 0; e < NumEdges; ++e)
            FUZZ_CHECK(NameValid(EdgeList[e][0]) && NameValid(EdgeList[e][1]));
        for (int f = 0; f < NumFaces; ++f) {
            FUZZ_CHECK(FaceList[f][0] >= 1 && FaceList[f][0] <= 6);
            for (int j = 1; j <= FaceList[f][0]; ++j) FUZZ_CHECK(NameValid(FaceList[f][j]));
        }
    }
    return 0;
}
