// The raster layer: ScanLine's fill rate against memset over the same video memory, the
// library's line per pixel, and presenting the shown page as 32-bit pixels.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/api/graphics.h"
#include "platform/machine.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/raster/graphcpp.h"

namespace {

constexpr int kRows = 350;
constexpr int kRowBytes = 80;
constexpr int kPlanes = 4;

void StartEga() {
    pc::reset();
    int driver = EGA;
    int mode = EGAHI;
    initgraph(&driver, &mode, "");
}

// One page filled row by row with spans of the given width, 8 columns apart from row to row so
// the spans start at every bit position. Bytes: the four planes' bytes the spans cover.
void BM_ScanLine(benchmark::State& state) {
    StartEga();
    const auto width = static_cast<std::int16_t>(state.range(0));
    QLineInit();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        for (int y = 0; y < kRows; ++y) {
            const auto x1 = static_cast<std::int16_t>((y * 8 + y) % (641 - width));
            Color = static_cast<std::uint8_t>(y & 15);
            ScanLine(x1, static_cast<std::int16_t>(x1 + width),
                     static_cast<std::int16_t>(y * kRowBytes));
        }
        pixels += kRows * width;
    }
    QLineFin();
    state.SetBytesProcessed(pixels / 8 * kPlanes);
    state.counters["pixels/s"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScanLine)->Arg(640)->Arg(64)->Arg(8);

// The machine's limit for the same work: each plane's 80 * 350 bytes with one memset.
void BM_MemsetPage(benchmark::State& state) {
    static std::array<std::array<std::uint8_t, kRows * kRowBytes>, kPlanes> planes;
    int c = 0;
    for (auto _ : state) {
        for (auto& p : planes) std::memset(p.data(), c, p.size());
        benchmark::ClobberMemory();
        c ^= 0xFF;
    }
    state.SetBytesProcessed(state.iterations() * kRows * kRowBytes * kPlanes);
}
BENCHMARK(BM_MemsetPage);

// The library's line at every slope, per pixel drawn.
void BM_LinePerPixel(benchmark::State& state) {
    StartEga();
    setcolor(15);
    std::int64_t pixels = 0;
    for (auto _ : state) {
        for (int k = 0; k < 64; ++k) {
            const int x1 = 639 - k * 10;
            line(0, k * 5, x1, 349 - k * 5);
            const int dx = x1, dy = 349 - k * 10;
            pixels += 1 + (dx > (dy < 0 ? -dy : dy) ? dx : (dy < 0 ? -dy : dy));
        }
    }
    state.counters["ns/pixel"] = benchmark::Counter(
        static_cast<double>(pixels), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LinePerPixel);

// The shown page to 32-bit pixels, as the window does for every changed picture.
void BM_PresentPage(benchmark::State& state) {
    StartEga();
    for (int y = 0; y < kRows; ++y) {
        setcolor(y & 15);
        line(0, y, 639, y);
    }
    std::vector<std::uint32_t> out(640 * kRows);
    int w = 0, h = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pc::shown_rgb32(out.data(), w, h));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PresentPage)->Unit(benchmark::kMicrosecond);

}  // namespace
