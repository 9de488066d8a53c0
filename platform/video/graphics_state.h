// The graphics library's state and what its calls share: graphics.cpp, and the calls that
// neither program makes (platform/uncalled/graphics.cpp). What the library offers the programs
// is platform/api/graphics.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/api/graphics.h"
#include "platform/video/adapter.h"

namespace graphics_library {

enum class Screen { none, ega16, svga256 };

struct UserDriver {
    std::string name;
    int (*detect)();
};

struct State {
    Screen screen = Screen::none;
    int result = grOk;
    bool builtin_registered = false;
    std::vector<UserDriver> user_drivers;
    int active_page = 0;
    int colour = 15;
    int fill_pattern = SOLID_FILL;
    int fill_colour = 15;
    int max_x = adapter::kEgaWidth - 1, max_y = adapter::kEgaHeight - 1;
};

extern State g;

// The first byte of the page being drawn.
inline std::uint16_t active_base() {
    return static_cast<std::uint16_t>(g.active_page * adapter::kEgaPageBytes);
}

// At the start of every drawing call: the poll-point, then true when graphics are on.
bool drawing();
bool on_screen(long x, long y);
// The colour of one pixel that is known to be on the screen.
std::uint8_t pixel_at(int x, int y);

}  // namespace graphics_library
