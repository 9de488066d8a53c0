// The viewer driven frame by frame, and the invariants checked after each frame.
#include "fuzz/drive.h"

#include "fuzz/harness.h"
#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/input/3dmouse.h"
#include "viewer/input/mouse.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

namespace fuzz {
namespace {

constexpr QFloat kFitSize = 12582912;    // 12.0, as the viewer fits its models
constexpr QFloat kEyePlane = -33554432;  // −32.0: the eyes, twice as far as the near limit

bool g_store_sized = false;
int g_device = 0;

void CheckInvariants() {
    // The store is never filled past its capacities.
    FUZZ_CHECK(NumPoints >= 0 && NumPoints <= MAXPOINTS);
    FUZZ_CHECK(NumEdges >= 0 && NumEdges <= MAXEDGES);
    FUZZ_CHECK(NumFaces >= 0 && NumFaces <= MAXFACES);
    // Nothing drawn outside the two eye viewports: the strip between them stays colour 0 on
    // both pages.
    for (int page = 0; page < 2; ++page)
        for (int x = LScreenMask.right + 1; x < RScreenMask.left; ++x)
            for (int y = 0; y <= getmaxy(); ++y) FUZZ_CHECK(pc::ega_pixel(page, x, y) == 0);
    // No point that was projected (and so drawn) lies at or behind the near limit of projection.
    for (int i = 0; i < NumPoints; ++i) {
        const std::int16_t name = IList[i];
        FUZZ_CHECK(name >= 0 && name < MAXPOINTS);
        if (NameTooClose[name] == 0) FUZZ_CHECK(QPList[name][2] > QFrontClip);
    }
    // The test point never reaches the eye plane.
    FUZZ_CHECK(TestPointZ > kEyePlane);
}

}  // namespace

bool StartViewer(const char* model, int mode, int device) {
    // The machine's reset gives back the far heap, and with it the store, which is sized once.
    if (!g_store_sized) pc::reset();
    g_device = device;
    return UntilExit([&] {
               Mouse = static_cast<std::int16_t>(device);
               StartUp(static_cast<std::int16_t>(mode));
               std::int32_t ratio[3] = {0, 0, 0};
               GetOptimalRatio(ratio, model);
               CheckModelCounts(model);
               ShareOutRatio(ratio);
               // The store is sized once per process, as in the viewer; later runs reuse it, so
               // the load is done here rather than through LoadModel.
               if (!g_store_sized) InitNList(ratio);
               g_store_sized = true;
               Reset();
               SilentLoad(model);
               AutoScaleAndCenter(kFitSize);
           }) == -1;
}

bool DriveFrame(const FrameInput& input) {
    if (g_device == 0) {
        pc::mouse_motion(input.dx, input.dy);
        pc::mouse_button(pc::MouseButton::left, input.left);
        pc::mouse_button(pc::MouseButton::right, input.right);
    } else {
        pc::sixaxis_event(input.sixaxis);
    }
    // The cycle draws what the device reports and returns at the first read with nothing new
    // while a key waits; the key is taken here so the next frame starts clean.
    pc::key_press(' ');
    const bool running = UntilExit([] { Driver6D(); }) == -1;
    while (kbhit()) getch();
    CheckInvariants();
    return running;
}

}  // namespace fuzz
