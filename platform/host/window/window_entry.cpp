// The window module's entry point: the table of its calls (frontend.h), the one symbol it exports.
#include <SDL.h>

#include "platform/host/window/audio.h"
#include "platform/host/window/display_faults.h"
#include "platform/host/window/spacenav.h"
#include "platform/host/window/window.h"
#include "platform/host/window_module.h"

namespace {

void close_all() {
    host::display_closing();
    host::audio_close();
    // A display that went away cannot be closed: SDL would wait on it for ever.
    if (host::display_lost()) return;
    host::window_close();
    SDL_Quit();
}

constexpr host::Frontend kModule = {
    host::kFrontendVersion,
    host::window_init,
    host::window_open,
    host::window_pump,
    host::window_wait_events,
    host::window_took_input,
    host::window_screen_changed,
    host::audio_tone,
    host::audio_silence,
    host::spacenav_start,
    host::spacenav_poll,
    host::spacenav_close,
    close_all,
    host::window_show_text,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const host::Frontend* stereon_window_module() {
    return &kModule;
}
