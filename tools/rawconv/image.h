// The pictures rawconv works on: 8-bit RGB, and pictor's indexed 640x480 screen image.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace rawconv {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kColours = 256;

// Three bytes a pixel, red, green, blue, row by row from the top.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

using Colour = std::array<std::uint8_t, 3>;

// One colour index a pixel (row by row from the top) and the table the indices point into.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> index;
    std::array<Colour, kColours> table{};
};

}  // namespace rawconv
