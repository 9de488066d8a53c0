// The window a person looks at and steers: it shows the shown page and feeds the mouse driver
// and the keyboard buffer from the window's events.
#pragma once

#include <cstdint>
#include <string>

namespace host {

struct HostCalls;

// Connects to the display; false with a one-line error when there is none. The window itself
// opens when there is first something to show or a key to wait for. Everything the window
// needs of the host, it asks through host (frontend.h).
bool window_init(const HostCalls& host, const char* title, std::string& error);
void window_open();
void window_close();

// Handles the pending events without waiting; presents the screen when it is due.
void window_pump();
// Waits up to timeout_ms for events (returning as soon as one came) and handles them.
void window_wait_events(std::uint64_t timeout_ms);
// True when an input event arrived since the last call.
[[nodiscard]] bool window_took_input();

void window_screen_changed(bool page_flip);

// From now on the window shows the PC's text screen filled with text, opening when it is not
// open, and its title asks for a key.
void window_show_text(const char* text);

}  // namespace host
