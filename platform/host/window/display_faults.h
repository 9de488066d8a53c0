// The display going away under the window: the X server killed, the connection to it dropped, or
// the window destroyed by another program. Each ends the run at once, with one line on standard
// error and status 2, through the program's exit, so that the host still writes the snapshot and
// the record from video memory; the display is not touched again.
#pragma once

#include <SDL.h>

namespace host {

// After SDL's video has started: false when SDL found no display that answers and fell back to
// drawing offscreen (which it does unless SDL_VIDEODRIVER asks for that), where the window would
// never be seen and the run would never end.
bool display_answers();

// After SDL's video has started: takes over Xlib's handling of a lost connection and of errors
// about the window (when SDL speaks X11; other drivers are left as they are).
void watch_display(const char* program);
// Once the window exists: its destruction by another client ends the run.
void watch_window(SDL_Window* window);
// The window was hidden: it may have been destroyed by another client (which unmaps it first),
// and then the run ends. An idle run makes no request the loss would fail, so it is asked.
void check_window();

// True once the display is gone: closing the window would wait on it for ever.
bool display_lost();
// The window module is closing: a fault from now on ends the program without a second exit.
void display_closing();

}  // namespace host
