// The viewer's start-up helpers and the keyboard check of its main loop.
#include <cstdint>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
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
constexpr std::int32_t kRatioScale = 20;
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
    TellStereoLayout();
    QSetScalars();
    cleardevice();
    ActivePage = 0;
    setactivepage(0);
    setvisualpage(1);
    MaxDrawModes = 3;
    DrawMode = Mode;
}

void LoadModel(const char* ModelName) {
    std::int32_t OptimalRatio[3] = {0, 0, 0};
    GetOptimalRatio(OptimalRatio, ModelName);
    // A file that cannot be read, or counts that are missing, out of range or add up to 0, are
    // refused here, before the shares are divided by their sum.
    CheckModelCounts(ModelName);
    ShareOutRatio(OptimalRatio);
    InitNList(OptimalRatio);
    SilentLoad(ModelName);
    AutoScaleAndCenter(kFitSize);
}

void ShareOutRatio(std::int32_t OptimalRatio[3]) {
    const auto Total = static_cast<std::int32_t>(static_cast<std::uint32_t>(OptimalRatio[0]) +
                                                 static_cast<std::uint32_t>(OptimalRatio[1]) +
                                                 static_cast<std::uint32_t>(OptimalRatio[2]));
    // Counts that add up to 0 would be divided by 0; the model check refuses them first.
    if (Total == 0) cab("ERROR: the model's counts of points, edges and faces add up to 0");
    for (int i = 0; i < 3; ++i) {
        const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(OptimalRatio[i]) *
                                                       static_cast<std::uint32_t>(kRatioScale));
        // Widened so that no pair of 32-bit values can make the division trap.
        OptimalRatio[i] = static_cast<std::int32_t>(static_cast<std::int64_t>(product) / Total);
    }
}

void CheckModelCounts(const char* FileName) {
    std::FILE* file = OpenModelFile(FileName);
    if (file == nullptr) cab("File not found.");
    ModelReader Reader;
    StartModelReader(Reader, file, FileName);
    const std::int32_t P = ReadModelInt(Reader, "the point count", 0, 0, 32767);
    const std::int32_t E = ReadModelInt(Reader, "the edge count", 0, 0, 32767);
    const std::int32_t F = ReadModelInt(Reader, "the face count", 0, 0, 32767);
    if (P + E + F == 0)
        ModelFileError(Reader,
                       "the counts of points, edges and faces add up to 0: there is no "
                       "model to show");
    if (P == 0) ModelFileError(Reader, "the model has no points for its edges and faces to join");
    std::fclose(file);
}

void HandleKeyPress() {
    if (kbhit()) {
        while (kbhit()) getch();
        cab("");
    }
}
