// The emulated PC's text screen as a window shows it: 80 columns and 25 rows of characters in
// light grey on black, filled as a terminal of the PC's would be by what a run wrote. The window
// shows it when a run started without a terminal ends with a message, which would otherwise go
// nowhere a person looks.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/host/text_font.h"

namespace host {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

// The characters of the screen, row by row; a cell never written is a space.
using TextCells = std::array<std::array<char, kTextColumns>, kTextRows>;

// The screen after bytes were written to it from its top left corner: a line end goes to the
// start of the next row, a carriage return to the start of this one, a tab to the next column
// that is a multiple of 8, a backspace one column back; other control characters show nothing.
// A row that is full goes on in the next, and writing past the last row moves every row up
// one, so the screen ends with the last 25 rows written.
[[nodiscard]] TextCells lay_out_text(std::string_view bytes);

// The screen's picture, one glyph a cell (text_font.h), row by row, in pixels of 0xRRGGBB.
inline constexpr int kTextScreenWidth = kTextColumns * kGlyphWidth;
inline constexpr int kTextScreenHeight = kTextRows * kGlyphHeight;
[[nodiscard]] std::vector<std::uint32_t> draw_text_screen(const TextCells& cells);

}  // namespace host
