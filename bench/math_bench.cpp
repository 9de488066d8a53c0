// The fixed-point primitives every inner loop goes through, per call.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "viewer/qmath/mathcpp.h"

namespace {

// Operands of model size (a few units, both signs) so neither routine takes its saturating path.
std::vector<QFloat> Operands(std::size_t n, std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<QFloat> dist(-8 << 20, 8 << 20);
    std::vector<QFloat> v(n);
    for (auto& x : v) x = dist(gen) | 1;  // odd: never a zero divisor
    return v;
}

void BM_QMult(benchmark::State& state) {
    const auto a = Operands(4096, 1);
    const auto b = Operands(4096, 2);
    for (auto _ : state) {
        for (std::size_t i = 0; i < a.size(); ++i) benchmark::DoNotOptimize(QMult(a[i], b[i]));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(a.size()));
}
BENCHMARK(BM_QMult);

void BM_QDiv(benchmark::State& state) {
    const auto a = Operands(4096, 3);
    const auto b = Operands(4096, 4);
    for (auto _ : state) {
        for (std::size_t i = 0; i < a.size(); ++i) benchmark::DoNotOptimize(QDiv(a[i], b[i]));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(a.size()));
}
BENCHMARK(BM_QDiv);

}  // namespace
