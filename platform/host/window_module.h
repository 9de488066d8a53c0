// The window and the speaker are a module of their own, loaded only when a run opens a window:
// their display and sound libraries take longer to load than a headless run takes in all.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"

namespace host {

// What the module hands the host: the window's, the speaker's and the six-axis device's calls
// (window.h, audio.h, spacenav.h).
struct WindowModule {
    std::uint32_t version;  // kWindowModuleVersion: the module and the program match
    bool (*init)(const char* title, std::string& error);
    void (*open)();
    void (*pump)();
    void (*wait_events)(std::uint64_t timeout_ms);
    bool (*took_input)();
    void (*screen_changed)(bool page_flip);
    void (*tone)(unsigned hz);
    void (*silence)();
    void (*sixaxis_start)();
    int (*sixaxis_poll)(void (*deliver)(const pc::SixAxisEvent&));
    void (*sixaxis_close)();
    // The speaker, the window and the connection to the display, in that order.
    void (*close)();
};
inline constexpr std::uint32_t kWindowModuleVersion = 2;

// The module's file, found from the running program's own file (install_layout.h), never
// through a search path that a user's environment could redirect.
inline constexpr const char* kWindowModuleFile = "stereon-window.so";

// Loads the module once; nullptr with a one-line error when it cannot be loaded.
const WindowModule* load_window_module(std::string& error);

}  // namespace host

// The module's one exported symbol.
extern "C" const host::WindowModule* stereon_window_module();
