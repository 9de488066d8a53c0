// The real six-axis device on Linux: a client of the spacenavd daemon (through libspnav) whose
// motion and button events become events of the emulated mouse driver's six-axis extension.
//
// For the host: when the program enables the six-axis extension (host::sixaxis_enabled() in a
// window run), call spacenav_start(); then call spacenav_poll() from host::poll(), and wait on
// spacenav_fd() (when it is not -1) together with the window's events if you block.
// Headless runs take their six-axis events from the script's `6dof` lines and need none of this.
// The client is built into the window module (its library is loaded only for window runs), so
// the host reaches these calls through the module's table (frontend.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"

namespace host {

// How the cap's displacement (about ±350 at full push on most devices) becomes the driver's axis
// values: each displacement is divided by the divisor, truncating toward zero, so small
// displacements below the divisor read as rest. The environment variable STEREON_6DOF_DIVISOR
// (a whole number from 1 to 1000) overrides the default.
inline constexpr int kSpacenavDefaultDivisor = 16;

// Connects to the daemon (libspnav looks at SPNAV_SOCKET first, then the standard socket).
// Returns false with a one-line reason when there is no daemon, no support built in, or
// STEREON_6DOF_DIVISOR is malformed. Opening again while connected is harmless.
[[nodiscard]] bool spacenav_open(std::string& error);

// spacenav_open, or the reason on standard error as one line and exit status 2.
void spacenav_start();

// Takes every event waiting from the daemon and hands each, as one six-axis event, to deliver
// (the emulated driver unless a test says otherwise). Never blocks. Returns the number of
// events delivered; 0 when not connected.
int spacenav_poll(void (*deliver)(const pc::SixAxisEvent&) = pc::sixaxis_event);

// The connection's socket for waiting on with poll(2), or -1 when not connected.
[[nodiscard]] int spacenav_fd();

void spacenav_close();

// The conversion itself: the cap's displacement as the daemon reports it (x right, y up,
// z away from the user; rx, ry, rz the turns about those axes) and the held buttons (bit n for
// button n) become the driver's axis values, so that the cap steers the model as the mouse does:
// pushing it right is moving the mouse right, pushing it away is moving the mouse away, lifting
// it brings the model toward the viewer; tilting it right or away turns the model as the mouse
// does with the left button held, twisting it clockwise as moving the mouse left with both held.
[[nodiscard]] pc::SixAxisEvent spacenav_axes(const int displacement[6], std::uint16_t buttons,
                                             int divisor);

}  // namespace host
