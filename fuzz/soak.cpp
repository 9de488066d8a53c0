// The soak run: each draw mode, on the mouse and on the six-axis device, for many frames of
// random input under the sanitizers, with the invariants checked after every frame.
//   stereon_soak [FRAMES per mode (default 100000)] [SEED]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "fuzz/drive.h"
#include "fuzz/harness.h"

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 100000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1;
    fuzz::EnterScratch();
    const std::string settings = "280 280\n";
    fuzz::WriteFile("settings.dat", reinterpret_cast<const std::uint8_t*>(settings.data()),
                    settings.size());
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> motion(-60, 60), axis(-400, 400), coin(0, 7);
    const char* const names[] = {"points", "edges", "faces"};
    for (int mode = 0; mode < 3; ++mode) {
        long done = 0, restarts = 0;
        while (done < frames) {
            if (!fuzz::StartViewer(STEREON_SOAK_MODEL, mode, static_cast<int>(done / 1000 % 2))) {
                std::fprintf(stderr, "soak: the viewer did not start\n");
                return 1;
            }
            ++restarts;
            // Runs of 1000 frames, alternating between the mouse and the six-axis device.
            for (int i = 0; i < 1000 && done < frames; ++i, ++done) {
                fuzz::FrameInput f;
                f.dx = motion(random);
                f.dy = motion(random);
                f.left = coin(random) < 3;
                f.right = coin(random) < 2;
                f.sixaxis = {static_cast<std::int16_t>(axis(random)),
                             static_cast<std::int16_t>(axis(random)),
                             static_cast<std::int16_t>(axis(random)),
                             static_cast<std::int16_t>(axis(random)),
                             static_cast<std::int16_t>(axis(random)),
                             static_cast<std::int16_t>(axis(random)),
                             static_cast<std::uint16_t>(coin(random) == 0 ? 1 : 0)};
                if (!fuzz::DriveFrame(f)) {
                    std::fprintf(stderr, "soak: %s: the viewer ended after %ld frames\n",
                                 names[mode], done);
                    return 1;
                }
            }
        }
        std::printf("soak: %s: %ld frames, %ld starts, every invariant held\n", names[mode], done,
                    restarts);
        std::fflush(stdout);
    }
    return 0;
}
