// The planar video memory, its registers and the masked store under every write that paints
// pixels. The state is the platform's own: the programs reach it only through the processor's
// accesses of dos.h (peekb, pokeb, fmemset, outport), which ega.cpp answers.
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
// FFh in the planes whose bit is set in the low four bits of colour, 00h in the others. The
// multiplication moves bit p to bit 8p (the other products land on bits that the mask clears,
// none carries), without a branch.
inline constexpr std::uint32_t colour_word(unsigned colour) {
    return ((colour & 0x0Fu) * 0x00204081u & kEachPlane) * 0xFFu;
}

// Video memory and the registers that decide what a processor access does to it.
struct Planar {
    std::array<std::uint32_t, kPlaneBytes> mem{};  // mem[off]: the four planes at offset off
    std::uint32_t latch = 0;                       // the four latches, plane p in byte p
    // Graphics controller (3CEh) registers as last written.
    std::uint8_t gc_index = 0;
    // The bit mask (index 8) starts with every bit set, taking all of the new data.
    std::array<std::uint8_t, 9> gc{0, 0, 0, 0, 0, 0, 0, 0, 0xFF};
    // Sequencer (3C4h) index and map mask (index 2).
    std::uint8_t seq_index = 0;
    std::uint8_t map_mask = 0x0F;
    // CRT controller (3D4h) index and display start (indexes 0Ch high, 0Dh low), in bytes.
    std::uint8_t crtc_index = 0;
    std::uint16_t display_start = 0;
    // Expanded when a register is written, so that no access decodes a register again.
    std::uint8_t write_mode = 0;              // gc[5] bits 0-1
    std::uint8_t read_mode = 0;               // gc[5] bit 3
    std::uint8_t rotate = 0;                  // gc[3] bits 0-2
    std::uint8_t function = 0;                // gc[3] bits 3-4: 0 replace, 1 AND, 2 OR, 3 XOR
    std::uint8_t read_plane = 0;              // gc[4] bits 0-1
    std::array<std::uint8_t, 4> set_reset{};  // gc[0] bit p as 00h/FFh
    std::array<std::uint8_t, 4> enable_set_reset{};  // gc[1] bit p as 00h/FFh
    std::uint32_t enabled_planes = 0xFFFFFFFF;       // the map mask as FFh in each enabled plane
};

extern Planar ega;

// Set when something on the screen as shown changed since the host last asked for the
// generation (pc::screen_generation).
extern bool shown_dirty;

// Which accesses take the short way in ega.cpp (the raster routines' case), worked out by
// refresh_fast_paths() (adapter.h) whenever the mode or a register they depend on changes.
// Reads: segment A000h is planar, read mode 0. Writes: planar, write mode 2, replace, map mask
// 0Fh.
extern bool fast_reads;
extern bool fast_writes;

// True when a run of count bytes (at least 1) written from offset off of segment A000h has a
// byte in the 16-colour page that is shown: counted from the display start, the run begins at d
// and may wrap past 65535 back onto the page's first byte.
inline bool run_in_shown_page(std::uint16_t off, std::size_t count) {
    const std::size_t d = static_cast<std::uint16_t>(off - ega.display_start);
    return d < std::size_t{kEgaRowBytes} * kEgaHeight || d + count > kPlaneBytes;
}
// The same for one byte.
inline bool in_shown_page(std::uint16_t off) { return run_in_shown_page(off, 1); }

// The masked store, the one rule of every write that paints pixels: where a bit of mask (a byte,
// 00h to FFh) is set, the same bit of every plane takes the bit of data, elsewhere it keeps that
// of old. The processor's writes take the latches as old and the bit mask as mask; the graphics
// library's pixels take the memory itself and the pixels' own bits.
inline constexpr std::uint32_t masked_planes(std::uint32_t old, std::uint32_t data,
                                             std::uint32_t mask) {
    const std::uint32_t m = mask * kEachPlane;
    return (data & m) | (old & ~m);
}

// colour_word of each of the 16 colours, looked up where a write takes it on every call.
inline constexpr std::array<std::uint32_t, 16> kColourWords = [] {
    std::array<std::uint32_t, 16> words{};
    for (unsigned c = 0; c < 16; ++c) words[c] = colour_word(c);
    return words;
}();

// What write mode 2 with replace puts into the planes: bit p of the colour into plane p where
// the bit mask is set, the latch elsewhere.
inline std::uint32_t mode2_word(std::uint8_t colour) {
    return masked_planes(ega.latch, kColourWords[colour & 0x0Fu], ega.gc[8]);
}

}  // namespace adapter
