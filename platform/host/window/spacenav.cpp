// The spacenavd client: daemon events in, six-axis driver events out.
#include "platform/host/window/spacenav.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifdef HAVE_SPNAV
#include <spnav.h>
#endif

namespace host {

namespace {

std::int16_t scaled(long long value, int by) {
    return static_cast<std::int16_t>(std::clamp<long long>(value / by, -32767, 32767));
}

}  // namespace

pc::SixAxisEvent spacenav_axes(const int d[6], std::uint16_t buttons, int by) {
    // Widened before negating, so the most negative int a daemon might send cannot overflow.
    const long long x = d[0], y = d[1], z = d[2], rx = d[3], ry = d[4], rz = d[5];
    pc::SixAxisEvent e{};
    e.x = scaled(x, by);     // right is the mouse moved right
    e.y = scaled(-z, by);    // away from the user is the mouse moved away (upward counts)
    e.z = scaled(y, by);     // lifting the cap brings the model toward the viewer
    e.rx = scaled(-rx, by);  // tilting away turns as the mouse moved away with the left button
    e.ry = scaled(-rz, by);  // tilting right turns as the mouse moved right with the left button
    e.rz = scaled(ry, by);   // a clockwise twist turns as the mouse moved left with both buttons
    e.buttons = buttons;
    return e;
}

#ifdef HAVE_SPNAV

namespace {

bool connected = false;
int divisor = kSpacenavDefaultDivisor;
// The cap's displacement as last reported, and the buttons held now: a button event carries the
// current displacement along, so pressing a button does not stop a push in progress.
int displacement[6] = {};
std::uint16_t held_buttons = 0;
// libspnav drops the connection block of a failed open when the next open fails too, so once the
// daemon was not there the answer stands for the rest of the run instead of asking again.
bool daemon_missing = false;

// STEREON_6DOF_DIVISOR, or the default when it is not set; false when it is not a whole number
// from 1 to 1000.
bool read_divisor(int& out) {
    const char* text = std::getenv("STEREON_6DOF_DIVISOR");
    out = kSpacenavDefaultDivisor;
    if (text == nullptr) return true;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < 1 || value > 1000) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

bool spacenav_open(std::string& error) {
    if (connected) return true;
    if (!read_divisor(divisor)) {
        error = "STEREON_6DOF_DIVISOR must be a whole number from 1 to 1000";
        return false;
    }
    if (daemon_missing || spnav_open() == -1) {
        daemon_missing = true;
        error = "no six-axis device: cannot connect to the spacenavd daemon (is it running?)";
        return false;
    }
    connected = true;
    std::fill(std::begin(displacement), std::end(displacement), 0);
    held_buttons = 0;
    return true;
}

int spacenav_poll(void (*deliver)(const pc::SixAxisEvent&)) {
    if (!connected) return 0;
    int delivered = 0;
    spnav_event ev;
    while (spnav_poll_event(&ev) != 0) {
        if (ev.type == SPNAV_EVENT_MOTION) {
            const int d[6] = {ev.motion.x,  ev.motion.y,  ev.motion.z,
                              ev.motion.rx, ev.motion.ry, ev.motion.rz};
            std::copy(std::begin(d), std::end(d), displacement);
        } else if (ev.type == SPNAV_EVENT_BUTTON) {
            // The driver's button word has one bit per button; buttons beyond the sixteenth
            // have no bit and are not passed on.
            if (ev.button.bnum < 0 || ev.button.bnum > 15) continue;
            const auto bit = static_cast<std::uint16_t>(1u << ev.button.bnum);
            held_buttons = static_cast<std::uint16_t>(ev.button.press ? held_buttons | bit
                                                                      : held_buttons & ~bit);
        } else {
            continue;  // device and configuration notices carry no input
        }
        deliver(spacenav_axes(displacement, held_buttons, divisor));
        ++delivered;
    }
    return delivered;
}

int spacenav_fd() { return connected ? spnav_fd() : -1; }

void spacenav_close() {
    if (!connected) return;
    spnav_close();
    connected = false;
}

#else  // built without libspnav

bool spacenav_open(std::string& error) {
    error = "no six-axis device: this build has no spacenavd support (libspnav was not found)";
    return false;
}
int spacenav_poll(void (*)(const pc::SixAxisEvent&)) { return 0; }
int spacenav_fd() { return -1; }
void spacenav_close() {}

#endif

void spacenav_start() {
    std::string error;
    if (spacenav_open(error)) return;
    std::fprintf(stderr, "stereon: %s\n", error.c_str());
    std::exit(2);
}

}  // namespace host
