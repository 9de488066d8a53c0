// The emulated PC as the host and the tests see it: what its screen shows, and the events its
// drivers receive. The programs never include this header.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pc {

enum class ScreenMode { text, ega_640x350x16, vga_640x480x256 };

// One picture of the screen: a colour index per pixel and the colour each index shows.
struct ScreenImage {
    int width = 0;
    int height = 0;
    int colours = 0;                                     // 16 or 256
    std::vector<std::uint8_t> index;                     // width * height, row by row
    std::array<std::array<std::uint8_t, 3>, 256> rgb{};  // 8-bit red, green, blue per index
};

// Back to power-on: text mode, video memory and DAC cleared, drivers reset, keyboard empty,
// heap blocks and far-address table forgotten.
void reset();

// The mode the adapter is in now.
[[nodiscard]] ScreenMode screen_mode();

// The screen as shown now; in text mode, as it was last shown in graphics mode. Returns false
// when graphics mode was never entered.
[[nodiscard]] bool capture_screen(ScreenImage& out);
// The same, for the end of a run: in text mode the picture last shown is handed over rather than
// copied, and a later capture in text mode finds none.
[[nodiscard]] bool take_screen(ScreenImage& out);

// The shown picture as 32-bit 0x00RRGGBB pixels, width * height of the current graphics mode;
// false in text mode. The host's fast path for presenting frames. out has room for 640 * 480
// pixels (the largest mode), or is nullptr to learn only the size.
[[nodiscard]] bool shown_rgb32(std::uint32_t* out, int& width, int& height);

// Changes whenever what is shown may have changed (page flip, palette, writes to the shown page).
// Besides, the platform calls host::screen_changed: at once for a page flip or mode set, at the
// next poll-point for writes to the shown page.
[[nodiscard]] std::uint64_t screen_generation();

// Inspection of the 16-colour planar memory: the 4-bit colour of pixel (x, y) of page 0 or 1.
[[nodiscard]] std::uint8_t ega_pixel(int page, int x, int y);
[[nodiscard]] int shown_page();

// Events of the input devices, delivered by the host.
enum class MouseButton { left = 0, right = 1 };
void mouse_motion(int dx_mickeys, int dy_mickeys);
void mouse_button(MouseButton button, bool down);
void key_press(int ch);  // a character code 0..255; an extended key as 0, then its scan code

struct SixAxisEvent {
    std::int16_t x, y, z, rx, ry, rz;
    std::uint16_t buttons;
};
// Safe from any thread; written into the program's record only once the program enabled the
// extension, and held back while its interrupts are disabled.
void sixaxis_event(const SixAxisEvent& event);

// The mouse driver's view of the keyboard buffer, for tests.
[[nodiscard]] bool key_waiting();
// Empties the keyboard buffer: the host, once the program has ended, waits for a key of its own.
void clear_keys();

}  // namespace pc
