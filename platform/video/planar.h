// The planar video memory and its registers, and the inline fast paths of the processor's
// accesses to it: dos.h's peekb, pokeb, fmemset and outport take them in the raster routines'
// case (write mode 2, replace, every plane enabled; read mode 0; the bit mask set by a 16-bit
// out), so a byte costs a few loads and stores rather than a call into the adapter. Everything
// else goes to the adapter (ega.cpp) as before. The state is the platform's; programs never
// touch it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace adapter {

// 16-colour planar mode: a row is 80 bytes, a page 80 * 350 bytes.
inline constexpr int kEgaHeight = 350;
inline constexpr int kEgaRowBytes = 80;
inline constexpr std::uint16_t kVideoSegment = 0xA000;
inline constexpr std::size_t kPlaneBytes = 0x10000;  // one plane: the whole segment A000h

// The four planes' bytes at one offset as one word: plane p in bits 8p to 8p+7. The memory is
// stored interleaved by offset, as the adapter addresses it (all four planes at once), so a
// processor read loads the four latches with one load and a write reaches every plane with one
// store.
inline constexpr std::uint32_t kEachPlane = 0x01010101;  // a byte repeated in every plane
inline constexpr std::uint8_t plane_byte(std::uint32_t word, int p) {
    return static_cast<std::uint8_t>(word >> (8 * p));
}
inline constexpr std::uint32_t with_plane_byte(std::uint32_t word, int p, std::uint8_t b) {
    return (word & ~(std::uint32_t{0xFF} << (8 * p))) | (std::uint32_t{b} << (8 * p));
}
// FFh in the planes whose bit is set in the low four bits of colour, 00h in the others.
inline constexpr std::uint32_t colour_word(unsigned colour) {
    return ((colour & 1) ? 0x000000FFu : 0u) | ((colour & 2) ? 0x0000FF00u : 0u) |
           ((colour & 4) ? 0x00FF0000u : 0u) | ((colour & 8) ? 0xFF000000u : 0u);
}

// Video memory and the registers that decide what a processor access does to it.
struct Planar {
    std::array<std::uint32_t, kPlaneBytes> mem{};  // mem[off]: the four planes at offset off
    std::uint32_t latch = 0;                       // the four latches, plane p in byte p
    // Graphics controller (3CEh) registers as last written.
    std::uint8_t gc_index = 0;
    std::array<std::uint8_t, 9> gc{};
    // Sequencer (3C4h) index and map mask (index 2).
    std::uint8_t seq_index = 0;
    std::uint8_t map_mask = 0x0F;
    // CRT controller (3D4h) index and display start (indexes 0Ch high, 0Dh low), in bytes.
    std::uint8_t crtc_index = 0;
    std::uint16_t display_start = 0;
    // Expanded when a register is written, so that no access decodes a register again.
    std::uint8_t bit_mask = 0xFF;             // gc[8]
    std::uint8_t write_mode = 0;              // gc[5] bits 0-1
    std::uint8_t read_mode = 0;               // gc[5] bit 3
    std::uint8_t rotate = 0;                  // gc[3] bits 0-2
    std::uint8_t function = 0;                // gc[3] bits 3-4: 0 replace, 1 AND, 2 OR, 3 XOR
    std::uint8_t read_plane = 0;              // gc[4] bits 0-1
    std::array<std::uint8_t, 4> set_reset{};  // gc[0] bit p as 00h/FFh
    std::array<std::uint8_t, 4> enable_set_reset{};             // gc[1] bit p as 00h/FFh
    std::array<bool, 4> plane_enabled{true, true, true, true};  // map mask bit p
};

extern Planar ega;

// Set when something on the screen as shown changed since the host last asked for the
// generation (pc::screen_generation).
extern bool shown_dirty;

// Which accesses the fast paths take, worked out by refresh_fast_paths() (adapter.h) whenever
// the mode or a register they depend on changes. Reads: segment A000h is planar, read mode 0.
// Writes: planar, write mode 2, replace, map mask 0Fh.
extern bool fast_reads;
extern bool fast_writes;

// True when a write at offset off of segment A000h lands in the 16-colour page that is shown.
inline bool in_shown_page(std::uint16_t off) {
    return static_cast<std::uint16_t>(off - ega.display_start) < kEgaRowBytes * kEgaHeight;
}

// What write mode 2 with replace puts into the planes: bit p of the colour into plane p where
// the bit mask is set, the latch elsewhere.
inline std::uint32_t mode2_word(std::uint8_t colour) {
    const std::uint32_t mask = ega.bit_mask * kEachPlane;
    return (colour_word(colour) & mask) | (ega.latch & ~mask);
}

// Write mode 2 with replace over count bytes from off (off + count within the segment): one
// word per offset, the same in all of them.
inline void fill_planes(std::uint16_t off, std::uint16_t count, std::uint8_t colour) {
    const std::uint32_t word = mode2_word(colour);
    std::uint32_t* at = ega.mem.data() + off;
    for (std::size_t i = 0; i < count; ++i) at[i] = word;
}

// The accesses in general (ega.cpp), where the fast paths do not apply.
std::uint8_t peekb_any(std::uint16_t seg, std::uint16_t off);
void pokeb_any(std::uint16_t seg, std::uint16_t off, std::uint8_t value);
void fmemset_any(std::uint16_t seg, std::uint16_t off, std::uint8_t value, std::uint16_t count);
void outport_any(std::uint16_t port, std::uint16_t value);

}  // namespace adapter

inline std::uint8_t peekb(std::uint16_t seg, std::uint16_t off) {
    using namespace adapter;
    if (seg != kVideoSegment || !fast_reads) return peekb_any(seg, off);
    ega.latch = ega.mem[off];
    return plane_byte(ega.latch, ega.read_plane);
}

inline void pokeb(std::uint16_t seg, std::uint16_t off, std::uint8_t value) {
    using namespace adapter;
    if (seg != kVideoSegment || !fast_writes) return pokeb_any(seg, off, value);
    ega.mem[off] = mode2_word(value);
    if (in_shown_page(off)) shown_dirty = true;
}

// A string store loads no latches, so every byte of it gets the same byte in each plane.
inline void fmemset(std::uint16_t seg, std::uint16_t off, std::uint8_t value, std::uint16_t count) {
    using namespace adapter;
    if (seg != kVideoSegment || !fast_writes || count == 0 ||
        off + std::size_t{count} > kPlaneBytes)
        return fmemset_any(seg, off, value, count);  // includes a run that wraps in the segment
    fill_planes(off, count, value);
    // Shown when any byte lands in the shown page: counted from the display start, the run
    // begins at d and may wrap past 65535 back onto the page's first byte.
    const int d = static_cast<std::uint16_t>(off - ega.display_start);
    if (d < kEgaRowBytes * kEgaHeight || d + count > 0x10000) shown_dirty = true;
}

// The bit mask, which the raster routines set before every masked byte, is written directly;
// every other port goes to the adapter.
inline void outport(std::uint16_t port, std::uint16_t value) {
    using namespace adapter;
    if (port != 0x3CE || (value & 0xFF) != 8) return outport_any(port, value);
    ega.gc_index = 8;
    ega.gc[8] = ega.bit_mask = static_cast<std::uint8_t>(value >> 8);
}
