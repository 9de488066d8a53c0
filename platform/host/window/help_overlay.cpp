// The window's help over the picture.
#include "platform/host/window/help_overlay.h"

#include <algorithm>
#include <cstdint>

#include "platform/host/text_font.h"

namespace host {
namespace {

// A surface of 32-bit 0x00RRGGBB pixels is written directly; any other is filled block by block.
struct Painter {
    SDL_Surface* s;
    bool direct;
    void fill(int x, int y, int w, int h, std::uint32_t rgb) const {
        if (direct) {
            for (int r = std::max(y, 0); r < std::min(y + h, s->h); ++r) {
                auto* row =
                    reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                     static_cast<std::ptrdiff_t>(r) * s->pitch);
                for (int c = std::max(x, 0); c < std::min(x + w, s->w); ++c) row[c] = rgb;
            }
            return;
        }
        const SDL_Rect rect{x, y, w, h};
        SDL_FillRect(s, &rect,
                     SDL_MapRGB(s->format, static_cast<Uint8>(rgb >> 16),
                                static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb)));
    }
    // Darkens the box to a quarter so the picture shows faintly behind the text.
    void darken(int x, int y, int w, int h) const {
        if (!direct) {
            fill(x, y, w, h, 0x000000);
            return;
        }
        for (int r = std::max(y, 0); r < std::min(y + h, s->h); ++r) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                         static_cast<std::ptrdiff_t>(r) * s->pitch);
            for (int c = std::max(x, 0); c < std::min(x + w, s->w); ++c)
                row[c] = (row[c] >> 2) & 0x3F3F3F;
        }
    }
};

}  // namespace

void draw_help(SDL_Surface* surface, bool direct, const std::vector<std::string>& lines) {
    if (!surface || lines.empty()) return;
    std::size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    const int margin = kGlyphWidth;
    const auto text_w = static_cast<int>(longest) * kGlyphWidth,
               text_h = static_cast<int>(lines.size()) * kGlyphHeight;
    const int size =
        surface->w >= 2 * (text_w + 2 * margin) && surface->h >= 2 * (text_h + 2 * margin) ? 2 : 1;
    const int box_w = size * (text_w + 2 * margin), box_h = size * (text_h + 2 * margin);
    const int x0 = (surface->w - box_w) / 2, y0 = (surface->h - box_h) / 2;
    const Painter p{surface, direct};
    p.darken(x0, y0, box_w, box_h);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const int top = y0 + size * (margin + static_cast<int>(l) * kGlyphHeight);
        for (std::size_t i = 0; i < lines[l].size(); ++i) {
            const std::uint8_t* rows = glyph_rows(lines[l][i]);
            const int left = x0 + size * (margin + static_cast<int>(i) * kGlyphWidth);
            for (int r = 0; r < kGlyphHeight; ++r)
                for (int c = 0; c < kGlyphWidth; ++c)
                    if (rows[r] & (0x80 >> c))
                        p.fill(left + size * c, top + size * r, size, size, 0xFFFFFF);
        }
    }
}

}  // namespace host
