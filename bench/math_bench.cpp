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

// The arithmetic of turning and projecting one point (TransfPList + ProjectPList: nine products
// and the translation, then one quotient and four products per point), written as one tight loop
// over plain arrays: the anchor of the pipeline's cost per point.
void BM_TightTransformProject(benchmark::State& state) {
    const std::size_t n = 4096;
    const auto xs = Operands(n, 5), ys = Operands(n, 6), zs = Operands(n, 7);
    std::vector<QFloat> px(n), py(n), pz(n);
    std::vector<std::int16_t> lx(n), ly(n), rx(n), ry(n);
    const auto m = Operands(12, 8);
    const QFloat dist = 32 << 20, half = 1 << 19, scalex = 29313024, scaley = 21347663;
    const QFloat eye = 3250585;
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) {
            const QFloat x = xs[i], y = ys[i], z = zs[i];
            px[i] = m[3] + QMult(m[0], x) + QMult(m[1], y) + QMult(m[2], z);
            py[i] = m[7] + QMult(m[4], x) + QMult(m[5], y) + QMult(m[6], z);
            pz[i] = (m[11] + QMult(m[8], x) + QMult(m[9], y) + QMult(m[10], z)) / 2;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const QFloat inv = QDiv(dist, dist + pz[i]);
            const QFloat column = (QMult(scalex, QMult(py[i], inv)) + half) >> 20;
            lx[i] = static_cast<std::int16_t>(109 + column);
            rx[i] = static_cast<std::int16_t>(528 - column);
            ly[i] = static_cast<std::int16_t>(
                237 - ((QMult(scaley, QMult(px[i] + eye, inv)) + half) >> 20));
            ry[i] = static_cast<std::int16_t>(
                237 + ((QMult(scaley, QMult(px[i] - eye, inv)) + half) >> 20));
        }
        benchmark::DoNotOptimize(lx.data());
        benchmark::DoNotOptimize(ly.data());
        benchmark::DoNotOptimize(rx.data());
        benchmark::DoNotOptimize(ry.data());
        benchmark::ClobberMemory();
    }
    state.counters["s/point"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TightTransformProject);

}  // namespace
