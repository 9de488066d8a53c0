// Drives the whole viewer headless, frame by frame, with input chosen by the caller, and checks
// after every frame what must always hold on the screen and in the store.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace fuzz {

// One frame's input: mouse motion and buttons, or (on the six-axis device) one event.
struct FrameInput {
    int dx = 0, dy = 0;
    bool left = false, right = false;
    pc::SixAxisEvent sixaxis{};
};

// Starts the viewer as its start-up does, on the model file in the current directory, in draw
// mode 0 points, 1 edges or 2 faces and with device 0 the mouse or 1 the six-axis device; false
// when start-up ended through the program's exit.
bool StartViewer(const char* model, int mode, int device);
// Feeds the input and runs the draw mode's frame cycle until it has used it; then checks every
// invariant and aborts on the first that is broken. False when the viewer ended through its exit.
bool DriveFrame(const FrameInput& input);

}  // namespace fuzz
