// pictor's image files: <name>.raw (640x480 colour indices, top row first, no header) and
// <name>.clt (256 entries of red, green, blue bytes, entry 0 first).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/rawconv/image.h"

namespace rawconv {

// Reads <name>.raw and <name>.clt; both must be complete.
[[nodiscard]] bool ReadRawImage(const std::string& name, IndexedImage& out, std::string& error);

// The bytes of the two files for a 640x480 image.
[[nodiscard]] std::vector<std::uint8_t> RawBytes(const IndexedImage& image);
[[nodiscard]] std::vector<std::uint8_t> TableBytes(const IndexedImage& image);

// The indexed image as RGB, each pixel the colour of its table entry.
[[nodiscard]] RgbImage ToRgb(const IndexedImage& image);

// Writes every file or none: each is written beside its place under a temporary name and renamed
// into place only when all are complete, so a failure leaves no new file and no half-written one
// (output_file.h; a device or FIFO among them is written in place).
[[nodiscard]] bool WriteAllOrNothing(
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files,
    std::string& error);

}  // namespace rawconv
