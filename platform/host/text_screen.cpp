// The text screen a window shows for a run's last message; see text_screen.h.
#include "platform/host/text_screen.h"

#include "platform/host/text_font.h"

namespace host {
namespace {

// The text screen's own colours: light grey on black.
constexpr std::uint32_t kInk = 0xAAAAAA;
constexpr std::uint32_t kPaper = 0x000000;

}  // namespace

TextCells lay_out_text(std::string_view bytes) {
    TextCells cells;
    for (auto& row : cells) row.fill(' ');
    int row = 0, column = 0;
    const auto new_line = [&] {
        column = 0;
        if (row + 1 < kTextRows) {
            ++row;
            return;
        }
        for (int r = 1; r < kTextRows; ++r) cells[r - 1] = cells[r];
        cells[kTextRows - 1].fill(' ');
    };
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == '\n') {
            new_line();
        } else if (c == '\r') {
            column = 0;
        } else if (c == '\t') {
            column = (column / 8 + 1) * 8;
            if (column >= kTextColumns) new_line();
        } else if (c == '\b') {
            if (column > 0) --column;
        } else if (c >= 0x20 && c != 0x7F) {
            if (column == kTextColumns) new_line();
            // A character outside ASCII has no glyph: the font draws its '?'.
            cells[row][column++] = static_cast<char>(c);
        }
    }
    return cells;
}

std::vector<std::uint32_t> draw_text_screen(const TextCells& cells) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kTextScreenWidth) *
                                      kTextScreenHeight);
    for (int r = 0; r < kTextRows; ++r) {
        for (int c = 0; c < kTextColumns; ++c) {
            const std::uint8_t* glyph = glyph_rows(cells[r][c]);
            for (int y = 0; y < kGlyphHeight; ++y) {
                std::uint32_t* out =
                    pixels.data() +
                    static_cast<std::size_t>(r * kGlyphHeight + y) * kTextScreenWidth +
                    static_cast<std::size_t>(c) * kGlyphWidth;
                for (int x = 0; x < kGlyphWidth; ++x)
                    out[x] = (glyph[y] & (0x80 >> x)) ? kInk : kPaper;
            }
        }
    }
    return pixels;
}

}  // namespace host
