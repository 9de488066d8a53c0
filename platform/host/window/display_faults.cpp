// The display going away under the window; see display_faults.h.
#include "platform/host/window/display_faults.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace host {
namespace {

std::string g_program;
Display* g_display = nullptr;
Window g_window_id = 0;
int (*g_sdl_error_handler)(Display*, XErrorEvent*) = nullptr;
bool g_lost = false;
bool g_closing = false;

[[noreturn]] void end_run(const char* why) {
    g_lost = true;
    std::fprintf(stderr, "%s: %s; ending\n", g_program.c_str(), why);
    // exit runs the host's end of the run: the record's last frame and the snapshot. A fault
    // while the module is already closing comes after them, inside that exit.
    if (g_closing) std::_Exit(2);
    std::exit(2);
}

// Xlib's own answer to a broken connection is to exit, and its exit path then waits for ever on
// the dead connection when SDL closes the window; this one never returns to Xlib either.
int on_io_error(Display*) { end_run("the connection to the display was lost"); }

// A request about the window once another client destroyed it fails; any other error goes on
// to SDL's handler as before.
int on_x_error(Display* display, XErrorEvent* error) {
    if (g_window_id != 0 && error->resourceid == g_window_id &&
        (error->error_code == BadWindow || error->error_code == BadDrawable))
        end_run("the window was closed by another program");
    return g_sdl_error_handler ? g_sdl_error_handler(display, error) : 0;
}

}  // namespace

bool display_answers() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const bool unseen = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    return !unseen || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

void watch_display(const char* program) {
    g_program = program;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    XSetIOErrorHandler(on_io_error);
    g_sdl_error_handler = XSetErrorHandler(on_x_error);
}

void watch_window(SDL_Window* window) {
    if (g_sdl_error_handler == nullptr || window == nullptr) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    g_display = info.info.x11.display;
    g_window_id = info.info.x11.window;
}

void check_window() {
    if (g_closing || g_display == nullptr || g_window_id == 0) return;
    // A window that is gone answers with BadWindow, which on_x_error takes.
    XWindowAttributes attributes;
    XGetWindowAttributes(g_display, g_window_id, &attributes);
}

bool display_lost() { return g_lost; }

void display_closing() { g_closing = true; }

}  // namespace host
