// The viewer's start-up helpers and the keyboard check of its main loop.
#include <cstdint>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "platform/api/store_budget.h"
#include "viewer/edclip/edclip.h"
#include "viewer/edclip/stereo_layout.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/input/3dmouse.h"
#include "viewer/input/mouse.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

Object* obj = nullptr;
std::int16_t Mouse = 0;
std::int16_t DrawMode = 1;
std::int16_t MaxDrawModes = 3;

namespace {
constexpr QFloat kFitSize = 12582912;  // 12.0: the fitted model's largest extent
}  // namespace

void StartUp(std::int16_t Mode) {
    obj = &TheObject;
    if (Mouse == 0) {
        SInitializeMouse();
        SInitMouseFunctions();
    } else {
        ZInitializeMouse();
    }
    GraphInit();
    SetScalars();
    QSetScalars();
    TellStereoLayout();
    cleardevice();
    ActivePage = 0;
    setactivepage(0);
    setvisualpage(1);
    MaxDrawModes = 3;
    DrawMode = Mode;
}

void LoadModel(const char* ModelName) {
    std::int32_t OptimalRatio[3] = {0, 0, 0};
    // The file is read once, here; its counts open it, and the load goes on from the same copy.
    GetOptimalRatio(OptimalRatio, ModelName);
    // A file that could not be read, or counts that add up to 0, are refused before the shares
    // are divided by their sum.
    CheckModelCounts(ModelName);
    ShareOutRatio(OptimalRatio);
    InitNList(OptimalRatio);
    SilentLoad(ModelName);
    AutoScaleAndCenter(kFitSize);
    // Nothing has been drawn yet: the first frame is drawn with the constants chosen here.
    SuitTheView();
}

void ShareOutRatio(std::int32_t OptimalRatio[3]) {
    const auto Total = static_cast<std::int32_t>(static_cast<std::uint32_t>(OptimalRatio[0]) +
                                                 static_cast<std::uint32_t>(OptimalRatio[1]) +
                                                 static_cast<std::uint32_t>(OptimalRatio[2]));
    // Counts that add up to 0 would be divided by 0; the model check refuses them first.
    if (Total == 0) cab("ERROR: the model's counts of points, edges and faces add up to 0");
    // A kind below a twentieth of the total still gets weight 1, where its share of 0 would give
    // it no room at all.
    for (int i = 0; i < 3; ++i) OptimalRatio[i] = ShareOf(OptimalRatio[i], Total);
}

void HandleKeyPress() {
    if (kbhit()) {
        while (kbhit()) getch();
        cab("");
    }
}
