// Writing the snapshot: the 16-colour screen of a drawn model and pictor's photograph, as PNG.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/api/graphics.h"
#include "platform/host/snapshot.h"
#include "platform/machine.h"

namespace {

// A wire picture like a frame of the viewer: many lines of a few colours on black.
pc::ScreenImage WirePicture() {
    pc::reset();
    int driver = EGA, mode = EGAHI;
    initgraph(&driver, &mode, "");
    for (int k = 0; k < 200; ++k) {
        setcolor(9 + k % 6);
        line((k * 37) % 320, (k * 11) % 350, 320 + (k * 53) % 320, (k * 29) % 350);
    }
    pc::ScreenImage image;
    if (!pc::capture_screen(image))
        std::abort();  // nothing to write: the figures would mean nothing
    return image;
}

// The photograph pictor shows: every index of a 256-entry table in use.
pc::ScreenImage Photograph() {
    pc::ScreenImage image;
    image.width = 640;
    image.height = 480;
    image.colours = 256;
    image.index.resize(640 * 480);
    std::FILE* f = std::fopen(SOURCE_DIR "/models/coffee.raw", "rb");
    if (f) {
        if (std::fread(image.index.data(), 1, image.index.size(), f) != image.index.size())
            image.index.assign(image.index.size(), 0);
        std::fclose(f);
    }
    for (int c = 0; c < 256; ++c)
        image.rgb[c] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c),
                        static_cast<std::uint8_t>(c)};
    return image;
}

void WriteSnapshot(benchmark::State& state, const pc::ScreenImage& image) {
    const std::string path = "/tmp/stereon-bench-snapshot.png";
    std::string error;
    for (auto _ : state) {
        if (!host::write_png(path, image, error)) state.SkipWithError(error.c_str());
    }
    std::remove(path.c_str());
}

void BM_SnapshotWire640x350(benchmark::State& state) { WriteSnapshot(state, WirePicture()); }
BENCHMARK(BM_SnapshotWire640x350)->Unit(benchmark::kMillisecond);

void BM_SnapshotPhoto640x480(benchmark::State& state) { WriteSnapshot(state, Photograph()); }
BENCHMARK(BM_SnapshotPhoto640x480)->Unit(benchmark::kMillisecond);

}  // namespace
