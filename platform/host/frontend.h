// A front-end of the host: what shows the emulated PC's screen to a person and takes their input
// (the SDL window, platform/host/window/; a web page would be another). The boundary runs one way
// in each direction and has no other path: the host calls a front-end only through the table the
// front-end offers (Frontend), and a front-end calls the host only through the table it is given
// when it starts (HostCalls), never the platform or the program by name. A front-end built as a
// module of its own (window_module.h) therefore needs nothing that the program exports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/view_encoding.h"
#include "platform/host/views.h"
#include "platform/machine.h"

namespace host {

// What the host offers a front-end. A front-end calls these only on the program's thread, from
// within one of the host's calls into it (Frontend below).
struct HostCalls {
    // The screen. screen_generation changes whenever what is shown may have changed.
    pc::ScreenMode (*screen_mode)();
    std::uint64_t (*screen_generation)();
    // The shown screen as the view chosen now shows it (views.h); false when nothing is shown
    // (text mode). The picture's pixels stay valid until the next call.
    bool (*view_picture)(ViewPicture& out);

    // The input devices: the mouse in mickeys, the keyboard as character codes (0, then the scan
    // code, for a key without a character).
    void (*mouse_motion)(int dx_mickeys, int dy_mickeys);
    void (*mouse_button)(pc::MouseButton button, bool down);
    void (*key_press)(int ch);

    // The views: the layout the program told (null until it does), the view chosen now, and
    // the names and order of the views.
    const StereoLayout* (*stereo_layout)();
    View (*current_view)();
    void (*select_view)(View view);
    const char* (*view_name)(View view);
    View (*step_view)(View view, int step);
    // Whether the views show the eyes' pictures exchanged.
    bool (*swap_eyes)();
    void (*set_swap_eyes)(bool swap);
    // A picture of the view shown now into the user's pictures folder; saved is its path.
    // False with a one-line error.
    bool (*save_view_picture)(std::string& saved, std::string& error);
    // The screen shown now in a view as the bytes of a picture file in a format other than PNG
    // (which a front-end makes of view_picture itself), for a front-end that hands files on (the
    // page's downloads). False with a one-line error.
    bool (*encode_view)(PictureFormat format, View view, std::vector<std::uint8_t>& bytes,
                        std::string& error);
    // The room the front-end shows the view's picture in, in display pixels (ViewOptions).
    void (*fit_view)(int width, int height);
    // The pair's size to start with, and the person's choice in the window of the view now
    // shown and of the pair's size, which the next window run starts with.
    double (*pair_zoom)();
    void (*window_chosen)(double pair_zoom);
};

// The host's table, the same for every front-end (frontend.cpp).
const HostCalls& host_calls();

// What a front-end offers the host.
struct Frontend {
    std::uint32_t version;  // kFrontendVersion: the front-end and the program were built together
    // Connects to the display with the host's calls; false with a one-line error when there is
    // none. The window itself opens when there is first something to show or a key to wait for.
    bool (*init)(const HostCalls& host, const char* title, std::string& error);
    void (*open)();
    // Handles the pending events without waiting; presents the screen when it is due.
    void (*pump)();
    // Waits up to timeout_ms for events (returning as soon as one came) and handles them.
    void (*wait_events)(std::uint64_t timeout_ms);
    // True when an input event arrived since the last call.
    bool (*took_input)();
    // The shown picture may have changed; page_flip when the shown page or mode changed.
    void (*screen_changed)(bool page_flip);
    // The PC speaker.
    void (*tone)(unsigned hz);
    void (*silence)();
    // The six-axis device: connected when the program enables the mouse driver's extension;
    // poll hands its events to deliver and returns how many there were.
    void (*sixaxis_start)();
    int (*sixaxis_poll)(void (*deliver)(const pc::SixAxisEvent&));
    void (*sixaxis_close)();
    // The speaker, the window and the connection to the display, in that order.
    void (*close)();
    // Shows the PC's text screen filled with text (text_screen.h) in place of the picture,
    // opening the window when it is not open; the host then waits for a key. Null in a front-end
    // that shows a run's messages its own way.
    void (*show_text)(const char* text);
};
inline constexpr std::uint32_t kFrontendVersion = 5;

}  // namespace host
