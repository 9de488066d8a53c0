// The display adapter inside the emulated PC, as the rest of the platform sees it: the EGA planar
// memory with its graphics controller, the 256-colour linear mode with its DAC, the mode and the
// shown page. The programs reach it only through peekb/pokeb/fmemset/outport, the video BIOS and
// the graphics library; this header is the platform's own.
// dac_port_read, which no program reaches, is defined apart, in platform/uncalled/vga256.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/machine.h"
#include "platform/video/planar.h"

namespace adapter {

// 16-colour planar mode (the rest in planar.h): page 1 starts at 8000h.
inline constexpr int kEgaWidth = 640;
inline constexpr std::uint16_t kEgaPageBytes = 0x8000;
// 256-colour linear mode.
inline constexpr int kVgaWidth = 640;
inline constexpr int kVgaHeight = 480;

struct Linear {
    std::array<std::uint8_t, kVgaWidth * kVgaHeight> pixel{};
    std::array<std::array<std::uint8_t, 3>, 256> dac{};  // 6-bit red, green, blue
    std::array<std::uint32_t, 256> dac_rgb32{};          // the same, as shown: 0x00RRGGBB
    // DAC ports: 3C8h write index, 3C7h read index, 3C9h data (three accesses per register).
    std::uint8_t write_index = 0, read_index = 0, write_component = 0, read_component = 0;
    std::array<std::uint8_t, 3> pending{};
};

extern Linear vga;
extern pc::ScreenMode mode;

// Mode set as the video BIOS does it: registers to their defaults, display start 0, and the whole
// video memory cleared unless keep_memory (bit 7 of the BIOS mode number).
void set_mode(pc::ScreenMode new_mode, bool keep_memory);
// The program shows the page that starts at start in video memory (a page flip).
void set_display_start(std::uint16_t start);

// The DAC register r as 6-bit components (only the low 6 bits of each are kept).
void set_dac(int r, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Direct pixel access for the graphics library; no register or latch is touched. Coordinates must
// be on the screen of the current mode.
inline void ega_put(std::uint16_t page_base, int x, int y, std::uint8_t colour) {
    const std::uint16_t off = static_cast<std::uint16_t>(page_base + y * kEgaRowBytes + (x >> 3));
    const auto bit = static_cast<std::uint8_t>(0x80u >> (x & 7));
    ega.mem[off] = masked_planes(ega.mem[off], colour_word(colour), bit);
}
[[nodiscard]] inline std::uint8_t ega_get(std::uint16_t page_base, int x, int y) {
    const std::uint16_t off = static_cast<std::uint16_t>(page_base + y * kEgaRowBytes + (x >> 3));
    const int shift = 7 - (x & 7);
    std::uint8_t c = 0;
    const std::uint32_t w = ega.mem[off];
    for (int p = 0; p < 4; ++p)
        c = static_cast<std::uint8_t>(c | (((plane_byte(w, p) >> shift) & 1) << p));
    return c;
}

// The DAC's ports 3C7h (read index), 3C8h (write index) and 3C9h (data).
void dac_port_write(std::uint16_t port, std::uint8_t value);
std::uint8_t dac_port_read(std::uint16_t port);
// The DAC as the video BIOS loads it at a 256-colour mode set.
void load_default_dac();

// Something on the screen as shown changed now; page_flip when the shown page or mode changed.
void shown_changed(bool page_flip);

// Clears one of the video memory's arrays (ega.mem, vga.pixel), whose contents at start are zero.
// On Linux its whole pages go back to the system, which gives each back as it was at start only
// when it is touched again: a run that never uses one mode's memory never takes its pages.
void clear_video_memory(void* data, std::size_t bytes);

// Power-on state of the parts of the adapter.
void reset_planar();
void reset_planar_registers();
// Works out again which accesses take the short way (planar.h): after any change of the mode,
// the write or read mode, the function or the map mask.
void refresh_fast_paths();
void reset_linear();
void reset_screen();

}  // namespace adapter
