// Sorting edge records near the limit of a 16-bit count. Each set of keys is sorted as stored in
// a given order and shuffled, the anchor of the others: distinct keys (a linear sort gives the
// written order), and pairs of equal keys as a symmetric model has them (the written quicksort
// itself decides their order), stored near to far, far to near (its quadratic case), as an organ
// pipe and as saw teeth; and every key equal. Face indices are sorted as the face drawing sorts
// them, for small faces of a mesh stored in shuffled order, near to far and far to near.
//
// Each iteration sorts the next of kLayouts lists of the same kind laid out from different seeds:
// sorting one list over and over lets the processor learn that list's branches, and a shuffled
// list of a thousand then costs a fraction of what any other shuffled list of a thousand costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "viewer/names/names.h"

namespace {

enum Keys { distinct, pairs, equal };
enum Order { shuffled, near_to_far, far_to_near, organ_pipe, saw_teeth };

constexpr int kLayouts = 16;

// Keys of a given rank order, each rank moved by up to 4095 by the seed, so that every layout
// holds other keys in the same order.
std::vector<Edge> Records(int n, Keys keys, Order order, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint32_t> jitter(n);
    for (auto& j : jitter) j = keys == equal ? 0 : rng() % 4096u;
    std::vector<std::uint32_t> k(n);
    for (int i = 0; i < n; ++i) {
        const int rank = keys == distinct ? i : keys == pairs ? i / 2 : 0;
        k[i] = static_cast<std::uint32_t>(rank) * 4096u + jitter[rank] - 0x4000000u;
    }
    switch (order) {
        case shuffled: std::shuffle(k.begin(), k.end(), rng); break;
        case near_to_far: break;
        case far_to_near: std::reverse(k.begin(), k.end()); break;
        case organ_pipe: {
            std::vector<std::uint32_t> o(n);
            for (int i = 0; i < n; ++i) o[i % 2 ? n - 1 - i / 2 : i / 2] = k[i];
            k = o;
            break;
        }
        case saw_teeth:
            for (int t = 0; t < n; t += 1000)
                std::reverse(k.begin() + t, k.begin() + std::min(n, t + 1000));
            break;
    }
    std::vector<Edge> v(n);
    for (int i = 0; i < n; ++i) {
        v[i][0] = static_cast<std::int16_t>(k[i] & 0xFFFF);
        v[i][1] = static_cast<std::int16_t>(k[i] >> 16);
        v[i][2] = static_cast<std::int16_t>(i);
    }
    return v;
}

void BM_SortEdges(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::vector<Edge>> inputs;
    for (unsigned seed = 1; seed <= kLayouts; ++seed)
        inputs.push_back(Records(n, static_cast<Keys>(state.range(1)),
                                 static_cast<Order>(state.range(2)), seed));
    std::vector<Edge> work(n);
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& input = inputs[next++ % kLayouts];
        std::memcpy(work.data(), input.data(), n * sizeof(Edge));  // at most 196 KB: a few µs
        SortEdges(static_cast<std::int16_t>(n), work.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SortEdges)
    ->ArgNames({"n", "keys", "order"})
    ->ArgsProduct({{7280, 32767},
                   {distinct, pairs},
                   {shuffled, near_to_far, far_to_near, organ_pipe, saw_teeth}})
    ->Args({32767, equal, shuffled})
    ->Unit(benchmark::kMicrosecond);

// Face boxes of n faces 0.3 deep spread over a 16 x 16 x 12 box, small (0.3 across) or as wide as
// the box (so that only depth separates them), stored in a given order; the face lists are the
// benchmark's own, as the face drawing leaves them before it sorts (zero normals, as the viewer's).
constexpr int kMostFaces = 32767;
QPoint FacePoints[3];
Face Faces[kMostFaces];
QPoint FaceNormals[kMostFaces];
QPoint FaceBounds[kLayouts][kMostFaces][2];

void LayFaces(int n, Order order, double wide, bool thin, unsigned seed, QPoint (*bounds)[2]) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> across(-8.0, 8.0), deep(-6.0, 6.0);
    std::vector<std::array<double, 3>> at(n);
    for (auto& a : at) a = {across(rng), across(rng), deep(rng)};
    const auto nearer = [](const auto& a, const auto& b) { return a[2] < b[2]; };
    switch (order) {
        case shuffled: break;
        case near_to_far: std::sort(at.begin(), at.end(), nearer); break;
        default: std::sort(at.rbegin(), at.rend(), nearer); break;
    }
    for (int f = 0; f < n; ++f) {
        const Face face = {3, 0, 1, 2, 0, 0, 0, 7, 7, 0};
        std::copy(face, face + 10, Faces[f]);
        for (int i = 0; i < 3; ++i) {
            FaceNormals[f][i] = 0;
            bounds[f][0][i] = static_cast<QFloat>(at[f][i] * 1048576.0);
            const double size = i < 2 ? wide : thin ? 0.0001 : 0.3;
            bounds[f][1][i] = static_cast<QFloat>((at[f][i] + size) * 1048576.0);
        }
    }
    QPList = FacePoints;
    FaceList = Faces;
    NormList = FaceNormals;
}

void BM_SortFaces(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (unsigned layout = 0; layout < kLayouts; ++layout)
        LayFaces(n, static_cast<Order>(state.range(1)), state.range(2) ? 16.0 : 0.3,
                 state.range(3) != 0, 3 + layout, FaceBounds[layout]);
    std::vector<std::int16_t> order(n);
    std::size_t next = 0;
    for (auto _ : state) {
        FaceBoundList = FaceBounds[next++ % kLayouts];
        for (int f = 0; f < n; ++f) order[f] = static_cast<std::int16_t>(f);
        SortFaces(static_cast<std::int16_t>(n), order.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SortFaces)
    ->ArgNames({"n", "order", "wide", "thin"})
    ->ArgsProduct({{1024, 4096, 32767}, {shuffled, near_to_far, far_to_near}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
