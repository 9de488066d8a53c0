// The stereo pair as the JPEG files 3D cameras make and their viewers read: a multi-picture file
// (.mpo: each eye's picture a JPEG of its own, the first one carrying the index of both) and a
// side-by-side pair in one JPEG (.jps). Each is encoded in memory; a caller writes it whole or
// not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// One picture: width * height 0x00RRGGBB pixels, row by row.
struct RgbPicture {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
};

// The JPEG of a picture, with the application segments given (each: its marker, 0xE0 + n, and
// its content) after the encoder's own header. False with why set when the encoder fails.
[[nodiscard]] bool encode_jpeg(
    const RgbPicture& picture,
    const std::vector<std::pair<int, std::vector<std::uint8_t>>>& segments,
    std::vector<std::uint8_t>& out, std::string& why);

// The two eyes' pictures as one multi-picture file: the left eye's first (the one every plain
// JPEG reader shows), both marked as the views of a stereo pair, left to right. In memory.
[[nodiscard]] bool encode_mpo(const RgbPicture& left, const RgbPicture& right,
                              std::vector<std::uint8_t>& out, std::string& why);

// The two eyes' pictures side by side in one JPEG, in the order the format takes them: the right
// eye's on the left, as for crossed eyes; its descriptor says so. Both of one size. In memory.
[[nodiscard]] bool encode_jps(const RgbPicture& left, const RgbPicture& right,
                              std::vector<std::uint8_t>& out, std::string& why);

}  // namespace host
