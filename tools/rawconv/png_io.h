// Reading any PNG as 8-bit RGB and encoding RGB PNGs, through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/rawconv/image.h"

namespace rawconv {

// Reads the picture; transparent parts are laid over black. On failure returns false and says
// why in error.
[[nodiscard]] bool ReadPng(const std::string& path, RgbImage& out, std::string& error);

// Encodes the picture as a PNG file's bytes.
[[nodiscard]] bool EncodePng(const RgbImage& image, std::vector<std::uint8_t>& out,
                             std::string& error);

}  // namespace rawconv
