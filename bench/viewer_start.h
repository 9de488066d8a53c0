// Start-up of the viewer as it runs once per process, shared by the benchmarks that load models:
// the store is sized for the proportions of the tori (5, 10, 5 of 20), which leaves room for the
// shuttle and the full model too. Sizing it a second time would take a second store from the far
// heap, so every benchmark goes through this one.
#pragma once

#include <cstdint>

#include <unistd.h>

#include "platform/machine.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"

inline void StartViewer() {
    static bool started = false;
    if (started) return;
    started = true;
    if (chdir(SOURCE_DIR "/models") != 0) return;  // settings.dat
    pc::reset();
    StartUp(1);
    std::int32_t ratio[3] = {5, 10, 5};
    InitNList(ratio);
}
