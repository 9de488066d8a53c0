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
inline constexpr std::size_t kPlaneBytes = 0x10000;   // one plane: the whole segment A000h

// Video memory and the registers that decide what a processor access does to it.
struct Planar {
    std::array<std::array<std::uint8_t, kPlaneBytes>, 4> plane{};
    std::array<std::uint8_t, 4> latch{};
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
    std::uint8_t bit_mask = 0xFF;        // gc[8]
    std::uint8_t write_mode = 0;         // gc[5] bits 0-1
    std::uint8_t read_mode = 0;          // gc[5] bit 3
    std::uint8_t rotate = 0;             // gc[3] bits 0-2
    std::uint8_t function = 0;           // gc[3] bits 3-4: 0 replace, 1 AND, 2 OR, 3 XOR
    std::uint8_t read_plane = 0;         // gc[4] bits 0-1
    std::array<std::uint8_t, 4> set_reset{};         // gc[0] bit p as 00h/FFh
    std::array<std::uint8_t, 4> enable_set_reset{};  // gc[1] bit p as 00h/FFh
    std::array<bool, 4> plane_enabled{true, true, true, true};   // map mask bit p
};

extern Planar ega;

// Set when something on the screen as shown changed since the last poll-point.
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

// What write mode 2 with replace puts into plane p: bit p of the colour where the bit mask is
// set, the latch elsewhere.
inline std::uint8_t mode2_byte(int p, std::uint8_t colour) {
    const std::uint8_t fill = (colour >> p) & 1 ? 0xFF : 0x00;
    return static_cast<std::uint8_t>((fill & ega.bit_mask) | (ega.latch[p] & ~ega.bit_mask));
}

// Write mode 2 with replace over count bytes from off (off + count within the segment): each
// plane's byte repeated in 8-byte stores, the last one overlapping, all four planes in one loop.
// The compiler makes string instructions of four memsets, whose start-up costs more than a row.
inline void fill_planes(std::uint16_t off, std::uint16_t count, std::uint8_t colour) {
    std::uint64_t word[4];
    std::uint8_t* at[4];
    for (int p = 0; p < 4; ++p) {
        word[p] = mode2_byte(p, colour) * std::uint64_t{0x0101010101010101};
        at[p] = ega.plane[p].data() + off;
    }
    if (count < 8) {
        for (std::size_t i = 0; i < count; ++i)
            for (int p = 0; p < 4; ++p) at[p][i] = static_cast<std::uint8_t>(word[p]);
        return;
    }
    for (std::size_t i = 0; i + 8 < count; i += 8)
        for (int p = 0; p < 4; ++p) std::memcpy(at[p] + i, &word[p], 8);
    for (int p = 0; p < 4; ++p) std::memcpy(at[p] + count - 8, &word[p], 8);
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
    for (int p = 0; p < 4; ++p) ega.latch[p] = ega.plane[p][off];
    return ega.latch[ega.read_plane];
}

inline void pokeb(std::uint16_t seg, std::uint16_t off, std::uint8_t value) {
    using namespace adapter;
    if (seg != kVideoSegment || !fast_writes) return pokeb_any(seg, off, value);
    for (int p = 0; p < 4; ++p) ega.plane[p][off] = mode2_byte(p, value);
    if (in_shown_page(off)) shown_dirty = true;
}

// A string store loads no latches, so every byte of it gets the same byte in each plane.
inline void fmemset(std::uint16_t seg, std::uint16_t off, std::uint8_t value, std::uint16_t count) {
    using namespace adapter;
    if (seg != kVideoSegment || !fast_writes || count == 0 || off + std::size_t{count} > kPlaneBytes)
        return fmemset_any(seg, off, value, count);   // includes a run that wraps in the segment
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
