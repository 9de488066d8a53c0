// The 256-colour 640x480 linear mode and the video DAC: 256 colour registers of three 6-bit
// components, reached through ports 3C7h-3C9h and through the video BIOS.
#include "platform/video/adapter.h"

namespace adapter {

Linear vga;

namespace {

// A 6-bit DAC component as the 8-bit intensity it shows: the top bits repeated into the bottom,
// so 0 stays 0 and 63 becomes 255.
constexpr std::uint32_t dac_to_8bit(std::uint8_t v) {
    return static_cast<std::uint32_t>((v << 2) | (v >> 4));
}

void refresh_rgb32(int r) {
    const auto& c = vga.dac[r];
    vga.dac_rgb32[r] = (dac_to_8bit(c[0]) << 16) | (dac_to_8bit(c[1]) << 8) | dac_to_8bit(c[2]);
}

}  // namespace

void set_dac(int r, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    vga.dac[r] = {static_cast<std::uint8_t>(red & 0x3F), static_cast<std::uint8_t>(green & 0x3F),
                  static_cast<std::uint8_t>(blue & 0x3F)};
    refresh_rgb32(r);
    if (mode == pc::ScreenMode::vga_640x480x256) shown_dirty = true;
}

void load_default_dac() {
    // The sixteen colours of the 16-colour modes first, then a ramp of greys; the rest black.
    static constexpr std::uint8_t kEga[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    static constexpr std::uint8_t kGrey[16] = {0,  5,  8,  11, 14, 17, 20, 24,
                                               28, 32, 36, 40, 45, 50, 56, 63};
    for (int r = 0; r < 256; ++r) {
        if (r < 16)
            set_dac(r, kEga[r][0], kEga[r][1], kEga[r][2]);
        else if (r < 32)
            set_dac(r, kGrey[r - 16], kGrey[r - 16], kGrey[r - 16]);
        else
            set_dac(r, 0, 0, 0);
    }
}

void dac_port_write(std::uint16_t port, std::uint8_t value) {
    switch (port) {
        case 0x3C8:  // write index: the next three data writes fill this register
            vga.write_index = value;
            vga.write_component = 0;
            break;
        case 0x3C7:  // read index: the next three data reads come from this register
            vga.read_index = value;
            vga.read_component = 0;
            break;
        case 0x3C9:
            vga.pending[vga.write_component] = value;
            if (++vga.write_component == 3) {
                set_dac(vga.write_index, vga.pending[0], vga.pending[1], vga.pending[2]);
                vga.write_component = 0;
                vga.write_index = static_cast<std::uint8_t>(vga.write_index + 1);
            }
            break;
        default: break;
    }
}

void reset_linear() {
    clear_video_memory(vga.pixel.data(), sizeof vga.pixel);
    vga.dac = {};
    vga.write_index = vga.read_index = vga.write_component = vga.read_component = 0;
    vga.pending = {};
    for (int r = 0; r < 256; ++r) refresh_rgb32(r);
}

}  // namespace adapter
