// What a window run remembers for the next one: the view and the pair's size the person last
// chose in the window. Kept in one small text file under the user's configuration folder;
// headless runs neither read nor write it.
#pragma once

#include <string>

#include "platform/host/views.h"

namespace host {

struct RememberedWindow {
    View view = View::screen;
    double pair_zoom = 1.0;  // the pair's size against the fusable size (Ctrl and the wheel)
};

// The pair's size is kept within these bounds; the window's own steps stay inside them.
inline constexpr double kLeastPairZoom = 0.25;
inline constexpr double kMostPairZoom = 64.0;

// The desktop's configuration folder: $XDG_CONFIG_HOME, or ~/.config when that is unset or not
// an absolute path (relative paths are no such folder); empty when neither is known.
[[nodiscard]] std::string config_home();

// The state file: $XDG_CONFIG_HOME/stereon/window, or ~/.config/stereon/window when that is
// unset or not an absolute path; empty when neither folder is known (no absolute HOME).
[[nodiscard]] std::string window_state_path();

// Reads the state file into out. A missing file is no error: out keeps its defaults. False with
// note set ("PATH: why; ...") when the file is there but cannot be read or is not a state file;
// out then keeps its defaults too.
[[nodiscard]] bool read_window_state(const std::string& path, RememberedWindow& out,
                                     std::string& note);

// Writes the state file whole or not at all, making its folder when missing. False with error.
[[nodiscard]] bool write_window_state(const std::string& path, const RememberedWindow& state,
                                      std::string& error);

}  // namespace host
