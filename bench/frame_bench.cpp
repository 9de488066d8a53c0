// The viewer's frame: transforming and projecting the points, drawing the edges or the faces
// (their sort included) of a turning frame and of the first, and the whole frame cycle as it runs
// headless without its 30 ms pause, for the shipped shuttle, meshes of a few thousand points and
// the mesh at the format's limit (32767 points, edges and faces).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <unistd.h>

#include "bench/viewer_start.h"
#include "platform/api/graphics.h"
#include "platform/machine.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

namespace {

constexpr QFloat kFitSize = 12582912;  // 12.0, as the viewer fits its model

// The model loaded afresh and fitted, then turned by a small step about y each frame.
bool Load(benchmark::State& state, const std::string& path) {
    StartViewer();
    if (access(path.c_str(), R_OK) != 0) {
        state.SkipWithError(("no model " + path).c_str());
        return false;
    }
    Reset();
    TheObject = Object{};
    SilentLoad(path.c_str());
    AutoScaleAndCenter(kFitSize);
    // No FindFaceNormals: the viewer leaves the normals zero, and the face order depends on it.
    QPMIdentity();
    qastep = 0.02f;
    QUpdateTrigs();
    QRotatePMy();
    ProjectPList(0, NumPoints);
    state.counters["points"] = NumPoints;
    state.counters["edges"] = NumEdges;
    state.counters["faces"] = NumFaces;
    return true;
}

std::string Model(int which) {
    switch (which) {
        case 0: return SOURCE_DIR "/models/shuttle.sim";
        case 1: return BENCH_MODELS "/mesh-2k.sim";
        case 2: return BENCH_MODELS "/limit.sim";
        default: return BENCH_MODELS "/full.sim";
    }
}

void Names(benchmark::internal::Benchmark* b) {
    b->ArgName("model")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
}

void BM_TransformProject(benchmark::State& state) {
    if (!Load(state, Model(static_cast<int>(state.range(0))))) return;
    for (auto _ : state) {
        TransfPList(obj->StartPoint, obj->NumPoints, obj->Position);
        ProjectPList(obj->StartPoint, obj->NumPoints);
    }
    state.counters["s/point"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * NumPoints,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TransformProject)->Apply(Names);

// The drawing of a turning frame alone: each is drawn from what the frame's steps before it
// leave (the model turned a step, projected, the image's boxes recorded), which are not timed.
// Drawing the model as loaded over and over would time a picture no turning frame shows: a mesh
// stored along the axes has rows of edges of one depth there, which the written quicksort orders.
void BM_DrawEdgeList(benchmark::State& state) {
    if (!Load(state, Model(static_cast<int>(state.range(0))))) return;
    for (auto _ : state) {
        state.PauseTiming();
        TransfPList(obj->StartPoint, obj->NumPoints, obj->Position);
        ProjectPList(obj->StartPoint, obj->NumPoints);
        UpdateBndBox();
        state.ResumeTiming();
        DrawEdgeList(0, NumEdges, obj->LBndBox[ActivePage], obj->RBndBox[ActivePage]);
    }
}
BENCHMARK(BM_DrawEdgeList)->Apply(Names);

void BM_DrawFaceList(benchmark::State& state) {
    if (!Load(state, Model(static_cast<int>(state.range(0))))) return;
    for (auto _ : state) {
        state.PauseTiming();
        TransfPList(obj->StartPoint, obj->NumPoints, obj->Position);
        ProjectPList(obj->StartPoint, obj->NumPoints);
        state.ResumeTiming();
        DrawFaceList(0, NumFaces);
    }
}
BENCHMARK(BM_DrawFaceList)->Apply(Names);

// The drawing of the first frame, which shows the model as loaded: there the edges of one depth
// of different colours meet, and the written quicksort orders them.
void BM_DrawEdgeListAsLoaded(benchmark::State& state) {
    if (!Load(state, Model(static_cast<int>(state.range(0))))) return;
    UpdateBndBox();
    for (auto _ : state)
        DrawEdgeList(0, NumEdges, obj->LBndBox[ActivePage], obj->RBndBox[ActivePage]);
}
BENCHMARK(BM_DrawEdgeListAsLoaded)->Apply(Names);

// One turning frame of the cycle: erase this page's last image, turn, project, draw, record the
// image's boxes, flip.
template <bool Faces>
void BM_Frame(benchmark::State& state) {
    if (!Load(state, Model(static_cast<int>(state.range(0))))) return;
    for (auto _ : state) {
        BlankObject();
        TransfPList(obj->StartPoint, obj->NumPoints, obj->Position);
        ProjectPList(obj->StartPoint, obj->NumPoints);
        if (Faces) {
            DrawFaceList(0, NumFaces);
            UpdateBndBox();
        } else {
            UpdateBndBox();
            DrawEdgeList(0, NumEdges, obj->LBndBox[ActivePage], obj->RBndBox[ActivePage]);
        }
        SwapActiveAndVisual();
    }
}
BENCHMARK(BM_Frame<false>)->Name("BM_FrameEdges")->Apply(Names);
BENCHMARK(BM_Frame<true>)->Name("BM_FrameFaces")->Apply(Names);

}  // namespace
