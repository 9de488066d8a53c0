// The video BIOS (INT 10h): mode set, display page, the current mode, and the DAC colour
// registers one at a time or as a block in program memory at ES:DX.
#include "platform/devices.h"
#include "platform/video/adapter.h"

namespace {

constexpr std::uint8_t kModeText = 0x03;
constexpr std::uint8_t kModeEga = 0x10;

std::uint8_t lo(std::uint16_t v) { return static_cast<std::uint8_t>(v & 0xFF); }
std::uint8_t hi(std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); }

void set_mode(std::uint8_t al) {
    const bool keep_memory = (al & 0x80) != 0;  // bit 7: leave video memory as it is
    switch (al & 0x7F) {
        case kModeText: adapter::set_mode(pc::ScreenMode::text, keep_memory); break;
        case kModeEga: adapter::set_mode(pc::ScreenMode::ega_640x350x16, keep_memory); break;
        default: break;  // modes this adapter does not offer are refused: nothing changes
    }
}

std::uint8_t current_mode() {
    switch (adapter::mode) {
        case pc::ScreenMode::ega_640x350x16: return kModeEga;
        case pc::ScreenMode::vga_640x480x256: return 0x62;  // the Super VGA mode, an OEM number
        default: return kModeText;
    }
}

// AX=1012h: CX registers from BX on, from the block of CX * 3 bytes at ES:DX. A block that is
// not the program's, or registers past the last one, are not written.
void set_dac_block(const REGPACK& r) {
    const std::size_t count = r.r_cx;
    const auto* block = static_cast<const std::uint8_t*>(far_pointer(r.r_es, r.r_dx, count * 3));
    if (!block) return;
    for (std::size_t i = 0; i < count && r.r_bx + i < 256; ++i)
        adapter::set_dac(static_cast<int>(r.r_bx + i), block[3 * i], block[3 * i + 1],
                         block[3 * i + 2]);
}

// AX=1017h: the same registers read into the block.
void read_dac_block(const REGPACK& r) {
    const std::size_t count = r.r_cx;
    auto* block = static_cast<std::uint8_t*>(far_pointer(r.r_es, r.r_dx, count * 3));
    if (!block) return;
    for (std::size_t i = 0; i < count && r.r_bx + i < 256; ++i)
        for (int c = 0; c < 3; ++c) block[3 * i + c] = adapter::vga.dac[r.r_bx + i][c];
}

}  // namespace

namespace bios {

void video_interrupt(REGPACK& r) {
    switch (hi(r.r_ax)) {
        case 0x00:  // set video mode AL
            set_mode(lo(r.r_ax));
            break;
        case 0x05:  // display page AL: in the 16-colour mode each page is 8000h bytes
            if (adapter::mode == pc::ScreenMode::ega_640x350x16 && lo(r.r_ax) < 2)
                adapter::set_display_start(
                    static_cast<std::uint16_t>(lo(r.r_ax) * adapter::kEgaPageBytes));
            break;
        case 0x0F:  // current mode: AL the mode, AH the text columns, BH the shown page
            r.r_ax = static_cast<std::uint16_t>((80 << 8) | current_mode());
            r.r_bx = static_cast<std::uint16_t>((pc::shown_page() << 8) | lo(r.r_bx));
            break;
        case 0x10:  // palette and DAC
            switch (lo(r.r_ax)) {
                case 0x10:  // one DAC register BX: DH red, CH green, CL blue
                    if (r.r_bx < 256) adapter::set_dac(r.r_bx, hi(r.r_dx), hi(r.r_cx), lo(r.r_cx));
                    break;
                case 0x12: set_dac_block(r); break;
                case 0x15:  // read one DAC register BX
                    if (r.r_bx < 256) {
                        const auto& c = adapter::vga.dac[r.r_bx];
                        r.r_dx = static_cast<std::uint16_t>((c[0] << 8) | lo(r.r_dx));
                        r.r_cx = static_cast<std::uint16_t>((c[1] << 8) | c[2]);
                    }
                    break;
                case 0x17: read_dac_block(r); break;
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace bios
