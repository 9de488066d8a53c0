// The window and the speaker are a front-end of their own (frontend.h), built as a module and
// loaded only when a run opens a window: their display and sound libraries take longer to load
// than a headless run takes in all.
#pragma once

#include <string>

#include "platform/host/frontend.h"

namespace host {

// The module's file, found from the running program's own file (install_layout.h), never
// through a search path that a user's environment could redirect.
inline constexpr const char* kWindowModuleFile = "stereon-window.so";

// Loads the module once; nullptr with a one-line error when it cannot be loaded.
const Frontend* load_window_module(std::string& error);

}  // namespace host

// The module's one exported symbol: its table.
extern "C" const host::Frontend* stereon_window_module();
