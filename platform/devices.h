// How the parts of the emulated PC reach each other; the programs and the host never see this.
#pragma once

#include <cstdint>

#include "platform/api/dos.h"
#include "platform/host/host.h"

// Every call a program makes into the platform starts here: the host applies its input and
// window events. Writes to the shown page are not reported call by call: the host asks for the
// screen's generation when it is about to present (a program drawing pixel by pixel would
// otherwise tell it hundreds of thousands of times a picture). Inline, as it is on every path.
inline void poll_point() { host::poll(); }

namespace bios {
void video_interrupt(REGPACK& r);  // INT 10h
}

namespace mouse_driver {
void interrupt(REGPACK& r);  // INT 33h
// The processor's interrupt flag as the driver sees it: while clear, no event reaches program
// memory; what arrived meanwhile is delivered when it is set again.
void set_interrupts_enabled(bool enabled);
void reset();
// A video mode was set: like a driver watching INT 10h, the driver takes the mode's rows as its
// virtual screen's and puts the pointer in the middle.
void video_mode_set(int rows);
}  // namespace mouse_driver

namespace keyboard {
[[nodiscard]] bool waiting();
int take();  // the oldest key; the buffer must not be empty
void reset();
}  // namespace keyboard

namespace far_memory {
void reset();
}

namespace heap {
void reset();
}

namespace graphics_library {
void reset();
}
