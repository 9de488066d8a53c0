// What the adapter shows: its mode, the shown page, the picture as colour indices and as RGB for
// the host, and the generation count that tells the host the picture may have changed.
#include <bit>
#include <cstring>
#include <utility>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "platform/devices.h"
#include "platform/host/host.h"
#include "platform/video/adapter.h"

namespace adapter {

// Eight pixels' indices are stored as one little-endian word.
static_assert(std::endian::native == std::endian::little);

pc::ScreenMode mode = pc::ScreenMode::text;
bool shown_dirty = false;

namespace {

std::uint64_t generation = 0;
pc::ScreenImage last_picture;  // the picture as last shown in a graphics mode
bool have_last_picture = false;

// The default colours of the 16-colour mode, as shown.
constexpr std::uint32_t kEgaRgb32[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                         0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                         0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// spread[p][b] holds the eight bits of byte b of plane p, leftmost pixel in the lowest byte,
// each at bit p of its byte: bit 7 of b at bit p, bit 6 at bit 8 + p, and so on. The four
// planes' entries ORed give the colour indices of eight pixels at once; the shift by the plane
// number is in the table, so a memory word costs four lookups and nothing else per plane.
struct SpreadTable {
    std::uint64_t v[4][256];
    constexpr SpreadTable() : v{} {
        for (unsigned p = 0; p < 4; ++p) {
            for (unsigned b = 0; b < 256; ++b) {
                std::uint64_t w = 0;
                for (unsigned i = 0; i < 8; ++i)
                    w |= static_cast<std::uint64_t>((b >> (7 - i)) & 1) << (8 * i + p);
                v[p][b] = w;
            }
        }
    }
};
constexpr SpreadTable kSpread;

// The colour indices of the eight pixels of byte off, one per byte of the result.
inline std::uint64_t eight_pixels(std::uint16_t off) {
    const std::uint32_t w = ega.mem[off];
    return kSpread.v[0][plane_byte(w, 0)] | kSpread.v[1][plane_byte(w, 1)] |
           kSpread.v[2][plane_byte(w, 2)] | kSpread.v[3][plane_byte(w, 3)];
}

// The shown page as colour indices, a byte per pixel, row by row: eight pixels a store.
void shown_ega_indices(std::uint8_t* out) {
    for (int y = 0; y < kEgaHeight; ++y) {
        for (int k = 0; k < kEgaRowBytes; ++k) {
            // The display start counts in bytes and wraps inside the 64 KB of the planes.
            const auto off = static_cast<std::uint16_t>(ega.display_start + y * kEgaRowBytes + k);
            const std::uint64_t w = eight_pixels(off);  // leftmost pixel in the lowest byte
            std::memcpy(out + y * kEgaWidth + k * 8, &w, sizeof w);
        }
    }
}

// Two neighbouring pixels' colours as one 64-bit pair of 0x00RRGGBB values, the left pixel in
// the low half: indexed by the left pixel's colour in bits 0-3 and the right one's in bits 4-7.
struct PairTable {
    std::uint64_t v[256];
    constexpr PairTable() : v{} {
        for (unsigned i = 0; i < 256; ++i)
            v[i] = kEgaRgb32[i & 15] | (static_cast<std::uint64_t>(kEgaRgb32[i >> 4]) << 32);
    }
};
constexpr PairTable kPairRgb32;

// The whole shown page through the pair table: the window presents every changed picture, so
// this runs once per frame; two pixels per lookup and per store halve the work of one each.
void shown_ega_rgb32(std::uint32_t* out) {
    const std::uint16_t start = ega.display_start;
    for (int y = 0; y < kEgaHeight; ++y) {
        std::uint32_t* row = out + y * kEgaWidth;
        for (int k = 0; k < kEgaRowBytes; ++k) {
            const std::uint64_t w =
                eight_pixels(static_cast<std::uint16_t>(start + y * kEgaRowBytes + k));
            // Each byte of w holds one pixel's colour (at most 15): fold every odd byte onto the
            // high nibble of the even byte before it.
            const std::uint64_t pairs = w | (w >> 4);
            for (int i = 0; i < 4; ++i) {
                const std::uint64_t two = kPairRgb32.v[(pairs >> (16 * i)) & 0xFF];
                std::memcpy(row + k * 8 + 2 * i, &two, sizeof two);
            }
        }
    }
}

bool capture_live(pc::ScreenImage& out) {
    if (mode == pc::ScreenMode::ega_640x350x16) {
        out.width = kEgaWidth;
        out.height = kEgaHeight;
        out.colours = 16;
        out.index.resize(static_cast<std::size_t>(kEgaWidth) * kEgaHeight);
        shown_ega_indices(out.index.data());
        out.rgb = {};
        for (int c = 0; c < 16; ++c)
            out.rgb[c] = {static_cast<std::uint8_t>(kEgaRgb32[c] >> 16),
                          static_cast<std::uint8_t>(kEgaRgb32[c] >> 8),
                          static_cast<std::uint8_t>(kEgaRgb32[c])};
        return true;
    }
    if (mode == pc::ScreenMode::vga_640x480x256) {
        out.width = kVgaWidth;
        out.height = kVgaHeight;
        out.colours = 256;
        out.index.assign(vga.pixel.begin(), vga.pixel.end());
        for (int c = 0; c < 256; ++c) {
            const std::uint32_t v = vga.dac_rgb32[c];
            out.rgb[c] = {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                          static_cast<std::uint8_t>(v)};
        }
        return true;
    }
    return false;
}

}  // namespace

void shown_changed(bool page_flip) {
    shown_dirty = false;
    ++generation;
    host::screen_changed(page_flip);
}

void set_display_start(std::uint16_t start) {
    // Showing a page is a flip even when it was shown already: the program finished a picture.
    ega.display_start = start;
    if (mode != pc::ScreenMode::text) shown_changed(true);
}

void set_mode(pc::ScreenMode new_mode, bool keep_memory) {
    if (mode != pc::ScreenMode::text) {
        have_last_picture = capture_live(last_picture);
    }
    reset_planar_registers();  // every register to its mode-set value, display start 0
    if (!keep_memory) {
        clear_video_memory(ega.mem.data(), sizeof ega.mem);
        clear_video_memory(vga.pixel.data(), sizeof vga.pixel);
    }
    if (new_mode == pc::ScreenMode::vga_640x480x256) load_default_dac();
    mode = new_mode;
    refresh_fast_paths();
    mouse_driver::video_mode_set(new_mode == pc::ScreenMode::text             ? 200
                                 : new_mode == pc::ScreenMode::ega_640x350x16 ? kEgaHeight
                                                                              : kVgaHeight);
    shown_changed(true);
}

void clear_video_memory(void* data, std::size_t bytes) {
    auto* const start = static_cast<std::uint8_t*>(data);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // A private page handed back reads as the program's file had it (zeros: the arrays start
    // empty), or as fresh zeros past the file's data.
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t from = (first + page - 1) / page * page;
    const std::uintptr_t to = (first + bytes) / page * page;
    if (page > 0 && from < to &&
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0) {
        std::memset(start, 0, from - first);
        std::memset(reinterpret_cast<std::uint8_t*>(to), 0, first + bytes - to);
        return;
    }
#endif
    std::memset(start, 0, bytes);
}

void reset_screen() {
    mode = pc::ScreenMode::text;
    refresh_fast_paths();
    shown_dirty = false;
    generation = 0;
    last_picture = pc::ScreenImage{};
    have_last_picture = false;
}

}  // namespace adapter

namespace pc {

using namespace adapter;

ScreenMode screen_mode() { return mode; }

bool capture_screen(ScreenImage& out) {
    if (capture_live(out)) return true;
    if (!have_last_picture) return false;
    out = last_picture;
    return true;
}

bool take_screen(ScreenImage& out) {
    if (capture_live(out)) return true;
    if (!have_last_picture) return false;
    out = std::move(last_picture);
    last_picture = ScreenImage{};
    have_last_picture = false;
    return true;
}

bool shown_rgb32(std::uint32_t* out, int& width, int& height) {
    if (mode == ScreenMode::ega_640x350x16) {
        width = kEgaWidth;
        height = kEgaHeight;
        if (out) shown_ega_rgb32(out);
        return true;
    }
    if (mode == ScreenMode::vga_640x480x256) {
        width = kVgaWidth;
        height = kVgaHeight;
        if (out)
            for (std::size_t i = 0; i < vga.pixel.size(); ++i) out[i] = vga.dac_rgb32[vga.pixel[i]];
        return true;
    }
    return false;
}

std::uint64_t screen_generation() {
    // Writes to the shown page since the last poll-point count as a change already.
    if (shown_dirty) {
        shown_dirty = false;
        ++generation;
    }
    return generation;
}

std::uint8_t ega_pixel(int page, int x, int y) {
    if (page < 0 || page > 1 || x < 0 || x >= kEgaWidth || y < 0 || y >= kEgaHeight) return 0;
    return ega_get(static_cast<std::uint16_t>(page * kEgaPageBytes), x, y);
}

int shown_page() { return ega.display_start >= kEgaPageBytes ? 1 : 0; }

}  // namespace pc
