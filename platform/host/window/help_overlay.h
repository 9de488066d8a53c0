// The help the window draws over the picture: lines of text in the host's bitmap font on a
// darkened box, straight into the window's surface, never into the emulated PC's memory or any
// picture the run writes.
#pragma once

#include <string>
#include <vector>

#include <SDL.h>

namespace host {

// Draws lines centred on surface (locked by the caller where it must be), in glyphs of twice the
// font's size where the surface has room for that. direct: the surface's pixels are 32-bit
// 0x00RRGGBB, as the window writes its picture straight into them.
void draw_help(SDL_Surface* surface, bool direct, const std::vector<std::string>& lines);

}  // namespace host
