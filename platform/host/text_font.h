// A bitmap font for the text the host draws itself: the emulated PC's text screen and the
// window's help over the picture. Never drawn into video memory.
#pragma once

#include <cstdint>

namespace host {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

// The kGlyphHeight rows of c's glyph, one byte a row, the leftmost pixel in the high bit.
// Characters outside printable ASCII show as '?'.
[[nodiscard]] const std::uint8_t* glyph_rows(char c);

}  // namespace host
