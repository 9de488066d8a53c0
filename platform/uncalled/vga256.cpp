// The DAC's read ports, which neither program reads: 3C8h gives the write index back, 3C9h the
// components from the read index on.
#include "platform/video/adapter.h"

namespace adapter {

std::uint8_t dac_port_read(std::uint16_t port) {
    switch (port) {
        case 0x3C8: return vga.write_index;
        case 0x3C9: {
            const std::uint8_t v = vga.dac[vga.read_index][vga.read_component];
            if (++vga.read_component == 3) {
                vga.read_component = 0;
                vga.read_index = static_cast<std::uint8_t>(vga.read_index + 1);
            }
            return v;
        }
        default: return 0xFF;
    }
}

}  // namespace adapter
