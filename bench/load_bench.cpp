// Loading a model file into the store as the viewer's start-up does it once: the file read, the
// counts, then every point, edge and face converted and stored, for the shipped shuttle and the
// mesh at the format's limit (32767 points, edges and faces).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <unistd.h>

#include "bench/viewer_start.h"
#include "platform/api/graphics.h"
#include "platform/machine.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"

namespace {

void BM_LoadModel(benchmark::State& state) {
    StartViewer();
    const std::string path =
        state.range(0) == 0 ? SOURCE_DIR "/models/shuttle.sim" : BENCH_MODELS "/full.sim";
    if (access(path.c_str(), R_OK) != 0) {
        state.SkipWithError(("no model " + path).c_str());
        return;
    }
    for (auto _ : state) {
        Reset();
        TheObject = Object{};
        std::int32_t counts[3];
        if (!ReadModelCounts(path.c_str(), counts)) state.SkipWithError("unreadable model");
        SilentLoad(path.c_str());
    }
    state.counters["faces"] = NumFaces;
}
BENCHMARK(BM_LoadModel)->ArgName("model")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
