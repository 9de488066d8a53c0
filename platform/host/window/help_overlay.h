// The help the window draws over the picture: lines of text in the host's bitmap font on a
// darkened box, straight into the window's surface, never into the emulated PC's memory or any
// picture the run writes.
#pragma once

#include <string>
#include <vector>

#include <SDL.h>

namespace host {

// Draws lines centred on surface (locked by the caller where it must be), in glyphs of twice the
// font's size where the surface has room for that.
void draw_help(SDL_Surface* surface, const std::vector<std::string>& lines);

}  // namespace host
