// The adapter's register reads, which neither program makes: inportb of the graphics controller,
// the sequencer, the CRT controller and the DAC.
#include "platform/api/dos.h"
#include "platform/video/adapter.h"

using namespace adapter;

std::uint8_t inportb(std::uint16_t port) {
    switch (port) {
        case 0x3CE: return ega.gc_index;
        case 0x3CF: return ega.gc_index < ega.gc.size() ? ega.gc[ega.gc_index] : 0xFF;
        case 0x3C4: return ega.seq_index;
        case 0x3C5: return ega.seq_index == 2 ? ega.map_mask : 0xFF;
        case 0x3D4: return ega.crtc_index;
        case 0x3D5:
            if (ega.crtc_index == 0x0C) return static_cast<std::uint8_t>(ega.display_start >> 8);
            if (ega.crtc_index == 0x0D) return static_cast<std::uint8_t>(ega.display_start & 0xFF);
            return 0xFF;
        case 0x3C7:
        case 0x3C8:
        case 0x3C9: return dac_port_read(port);
        default: return 0xFF;
    }
}
