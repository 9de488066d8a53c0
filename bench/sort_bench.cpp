// Sorting edge records near the limit of a 16-bit count. Each set of keys is sorted as stored in
// a given order and shuffled, the anchor of the others: distinct keys (a linear sort gives the
// written order), and pairs of equal keys as a symmetric model has them (the written quicksort
// itself decides their order), stored near to far, far to near (its quadratic case), as an organ
// pipe and as saw teeth; and every key equal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "viewer/names/names.h"

namespace {

enum Keys { distinct, pairs, equal };
enum Order { shuffled, near_to_far, far_to_near, organ_pipe, saw_teeth };

std::vector<Edge> Records(int n, Keys keys, Order order) {
    std::vector<std::uint32_t> k(n);
    for (int i = 0; i < n; ++i) {
        const int rank = keys == distinct ? i : keys == pairs ? i / 2 : 0;
        k[i] = static_cast<std::uint32_t>(rank) * 4096u - 0x4000000u;
    }
    switch (order) {
        case shuffled: std::shuffle(k.begin(), k.end(), std::mt19937(1)); break;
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
    const auto input =
        Records(n, static_cast<Keys>(state.range(1)), static_cast<Order>(state.range(2)));
    std::vector<Edge> work(n);
    for (auto _ : state) {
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

}  // namespace
