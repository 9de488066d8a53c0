// Sorting edge records near the limit of a 16-bit count: a typical frame's keys, keys already
// near to far, keys far to near (the written quicksort's quadratic case), and far to near with
// ties (where the written algorithm itself must decide).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "viewer/names/names.h"

namespace {

enum Order { typical, sorted, reversed, reversed_ties };

std::vector<Edge> Records(int n, Order order) {
    std::vector<Edge> v(n);
    for (int i = 0; i < n; ++i) {
        std::uint32_t key = 0;
        switch (order) {
            case typical:
                key = static_cast<std::uint32_t>(i) * 2654435761u;
                break;  // distinct, scattered
            case sorted: key = static_cast<std::uint32_t>(i * 4096 - 0x4000000); break;
            case reversed: key = static_cast<std::uint32_t>((n - i) * 4096 - 0x4000000); break;
            case reversed_ties: key = static_cast<std::uint32_t>(((n - i) / 2) * 4096); break;
        }
        v[i][0] = static_cast<std::int16_t>(key & 0xFFFF);
        v[i][1] = static_cast<std::int16_t>(key >> 16);
        v[i][2] = static_cast<std::int16_t>(i);
    }
    return v;
}

void BM_SortEdges(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto input = Records(n, static_cast<Order>(state.range(1)));
    std::vector<Edge> work(n);
    for (auto _ : state) {
        std::memcpy(work.data(), input.data(), n * sizeof(Edge));  // at most 196 KB: a few µs
        SortEdges(static_cast<std::int16_t>(n), work.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SortEdges)
    ->ArgNames({"n", "order"})
    ->ArgsProduct({{7280, 32767}, {typical, sorted, reversed, reversed_ties}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
