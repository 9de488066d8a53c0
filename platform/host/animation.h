// Animated pictures of a view (the wiggle view's two pictures in turn) for photo viewers and web
// pages: GIF through giflib, and animated PNG, whose few chunks are laid out here around
// libdeflate's compression. Encoded in memory; a caller writes them whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/stereo_jpeg.h"

namespace host {

// Frames of one size, each shown delay_ms, the whole repeated for ever. One frame makes a still
// picture in the same format.
struct Animation {
    std::vector<RgbPicture> frames;
    int delay_ms = 0;
};

// A GIF: up to 256 colours are kept exactly (the views of the 16-colour screen have far fewer);
// more are reduced to 256 for all the frames at once, so that the frames share one palette.
[[nodiscard]] bool encode_gif(const Animation& animation, std::vector<std::uint8_t>& out,
                              std::string& why);

// An animated PNG: 8-bit RGB, every frame whole; a reader without animation shows the first.
[[nodiscard]] bool encode_apng(const Animation& animation, std::vector<std::uint8_t>& out,
                               std::string& why);

}  // namespace host
