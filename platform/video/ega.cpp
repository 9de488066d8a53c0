// The EGA/VGA planar adapter: four planes behind segment A000h, the latches, the graphics
// controller at 3CEh, the sequencer's map mask at 3C4h and the display start at 3D4h. The
// processor's byte accesses (peekb, pokeb, fmemset) and port writes (outport, outportb) come
// here; the raster routines' case (write mode 2, replace, every plane enabled; read mode 0; the
// bit mask set by a 16-bit out) takes a short way of a few loads and stores, which the programs'
// optimised builds inline into their loops (link-time optimisation).

#include "platform/api/dos.h"
#include "platform/video/adapter.h"

namespace adapter {

Planar ega;
bool fast_reads = false;
bool fast_writes = false;

namespace {

constexpr std::uint8_t expand_bit(unsigned value, int bit) {
    return (value >> bit) & 1 ? 0xFF : 0x00;
}

// refresh_fast_paths(), laid into the register writes that call it.
[[gnu::always_inline]] inline void update_fast_paths() {
    const bool planar = mode != pc::ScreenMode::vga_640x480x256;
    fast_reads = planar && ega.read_mode == 0;
    fast_writes = planar && ega.write_mode == 2 && ega.function == 0 && ega.map_mask == 0x0F;
}

// The mode register: write mode in bits 0-1, read mode in bit 3.
[[gnu::always_inline]] inline void decode_mode_register(std::uint8_t value) {
    ega.write_mode = value & 3;
    ega.read_mode = (value >> 3) & 1;
    update_fast_paths();
}

// The graphics controller's registers, decoded once when written.
void write_gc(std::uint8_t index, std::uint8_t value) {
    if (index >= ega.gc.size()) return;  // registers the adapter does not have
    ega.gc[index] = value;
    switch (index) {
        case 0:  // set/reset: the colour that write modes 0 (where enabled) and 3 write
            for (int p = 0; p < 4; ++p) ega.set_reset[p] = expand_bit(value, p);
            break;
        case 1:  // enable set/reset: which planes take set/reset in write mode 0
            for (int p = 0; p < 4; ++p) ega.enable_set_reset[p] = expand_bit(value, p);
            break;
        case 3:  // data rotate / function select
            ega.rotate = value & 7;
            ega.function = (value >> 3) & 3;
            update_fast_paths();
            break;
        case 4:  // read map select
            ega.read_plane = value & 3;
            break;
        case 5: decode_mode_register(value); break;
        // 8, the bit mask (set bits take the new data, clear bits keep the latches), is used as
        // written.
        default: break;
    }
}

void write_seq(std::uint8_t index, std::uint8_t value) {
    if (index != 2) return;  // only the map mask matters to the picture
    ega.map_mask = value & 0x0F;
    ega.enabled_planes = colour_word(ega.map_mask);
    refresh_fast_paths();
}

void write_crtc(std::uint8_t index, std::uint8_t value) {
    std::uint16_t start = ega.display_start;
    if (index == 0x0C)
        start = static_cast<std::uint16_t>((start & 0x00FF) | (value << 8));
    else if (index == 0x0D)
        start = static_cast<std::uint16_t>((start & 0xFF00) | value);
    else
        return;
    if (start != ega.display_start) set_display_start(start);
}

std::uint8_t rotate_right(std::uint8_t v, int n) {
    return static_cast<std::uint8_t>((v >> n) | (v << ((8 - n) & 7)));
}

// The arithmetic unit between the new data and the latch of one plane.
std::uint8_t alu(std::uint8_t data, std::uint8_t latch) {
    switch (ega.function) {
        case 1: return data & latch;
        case 2: return data | latch;
        case 3: return data ^ latch;
        default: return data;
    }
}

// One processor byte written at offset off of the planar memory, with the latches as they are:
// each plane's data, chosen by the write mode and passed through the ALU with the plane's latch,
// goes through the masked store; a disabled plane keeps what it holds.
void planar_write(std::uint16_t off, std::uint8_t cpu) {
    std::uint32_t& cell = ega.mem[off];
    if (fast_writes) {  // the short way's case (planar memory is the only kind written here)
        cell = mode2_word(cpu);  // the raster routines' case: plain replacement, all four planes
    } else {
        const std::uint32_t latch = ega.latch;
        const std::uint8_t rotated = ega.rotate ? rotate_right(cpu, ega.rotate) : cpu;
        std::uint32_t data = 0;
        std::uint8_t mask = ega.gc[8];
        for (int p = 0; p < 4; ++p) {
            const std::uint8_t l = plane_byte(latch, p);
            std::uint8_t b = l;
            switch (ega.write_mode) {
                case 0:  // the rotated byte, or set/reset in the planes that enable it
                    b = alu(ega.enable_set_reset[p] ? ega.set_reset[p] : rotated, l);
                    break;
                case 1:  // the latches are stored as they are (a video-to-video copy)
                    break;
                case 2:  // the byte is a colour; bit p of it fills plane p
                    b = alu(expand_bit(cpu, p), l);
                    break;
                default:  // 3: set/reset is the colour; the rotated byte, ANDed with the bit
                          // mask, is the mask
                    b = alu(ega.set_reset[p], l);
                    break;
            }
            data = with_plane_byte(data, p, b);
        }
        if (ega.write_mode == 3) mask &= rotated;
        const std::uint32_t enabled = ega.enabled_planes;
        cell = (masked_planes(latch, data, mask) & enabled) | (cell & ~enabled);
    }
    if (mode != pc::ScreenMode::vga_640x480x256 && in_shown_page(off)) shown_dirty = true;
}

// One processor read at offset off: loads all four latches, returns a plane or a colour compare.
std::uint8_t planar_read(std::uint16_t off) {
    ega.latch = ega.mem[off];
    if (ega.read_mode == 0) return plane_byte(ega.latch, ega.read_plane);
    // Read mode 1: a bit is set where the pixel's colour equals the colour compare register in
    // every plane that colour don't care selects.
    std::uint8_t same = 0xFF;
    for (int p = 0; p < 4; ++p)
        if ((ega.gc[7] >> p) & 1)
            same &=
                static_cast<std::uint8_t>(~(plane_byte(ega.latch, p) ^ expand_bit(ega.gc[2], p)));
    return same;
}

// In the 256-colour mode the segment is a window on the first 64 KB of the linear frame buffer
// (bank 0); the programs draw there only through the graphics library.
std::uint8_t* linear_byte(std::uint16_t off) { return &vga.pixel[off]; }

}  // namespace

void reset_planar_registers() {
    ega.latch = 0;
    ega.gc_index = 0;
    ega.gc = {};
    ega.gc[7] = 0x0F;  // colour don't care: read mode 1 compares all four planes
    ega.gc[8] = 0xFF;
    ega.seq_index = 0;
    ega.map_mask = 0x0F;
    ega.crtc_index = 0;
    ega.display_start = 0;
    ega.write_mode = 0;
    ega.read_mode = 0;
    ega.rotate = 0;
    ega.function = 0;
    ega.read_plane = 0;
    ega.set_reset = {};
    ega.enable_set_reset = {};
    ega.enabled_planes = 0xFFFFFFFF;
    refresh_fast_paths();
}

void refresh_fast_paths() { update_fast_paths(); }

void reset_planar() {
    clear_video_memory(ega.mem.data(), sizeof ega.mem);
    reset_planar_registers();
}

}  // namespace adapter

using namespace adapter;

namespace {

// The accesses in general, where the short ways do not apply. Out of line, so that the short
// ways stay small enough to inline into the programs' loops.
[[gnu::noinline]] std::uint8_t peekb_any(std::uint16_t seg, std::uint16_t off) {
    if (seg == kVideoSegment) {
        if (mode == pc::ScreenMode::vga_640x480x256) return *linear_byte(off);
        return planar_read(off);
    }
    const void* p = far_pointer(seg, off, 1);
    return p ? *static_cast<const std::uint8_t*>(p) : 0xFF;  // nothing there: the open bus
}

[[gnu::noinline]] void pokeb_any(std::uint16_t seg, std::uint16_t off, std::uint8_t value) {
    if (seg == kVideoSegment) {
        if (mode == pc::ScreenMode::vga_640x480x256) {
            *linear_byte(off) = value;
            shown_dirty = true;
        } else {
            planar_write(off, value);
        }
        return;
    }
    if (void* p = far_pointer(seg, off, 1)) *static_cast<std::uint8_t*>(p) = value;
}

[[gnu::noinline]] void fmemset_any(std::uint16_t seg, std::uint16_t off, std::uint8_t value,
                                   std::uint16_t count) {
    if (seg == kVideoSegment && mode != pc::ScreenMode::vga_640x480x256) {
        if (count == 0) return;
        // A string store reads nothing, so the latches and the registers stay as they are and
        // every byte of it gets the same byte in each plane: write the first one as the adapter
        // does, then copy what each enabled plane got over the rest (a disabled plane keeps its
        // bytes; the offset wraps inside the segment as the processor's would).
        planar_write(off, value);
        const std::uint32_t enabled = ega.enabled_planes;
        const std::uint32_t first = ega.mem[off] & enabled;
        for (std::uint16_t i = 1; i < count; ++i) {
            std::uint32_t& cell = ega.mem[static_cast<std::uint16_t>(off + i)];
            cell = (cell & ~enabled) | first;
        }
        if (run_in_shown_page(off, count)) shown_dirty = true;
        return;
    }
    for (std::uint16_t i = 0; i < count; ++i)
        pokeb_any(seg, static_cast<std::uint16_t>(off + i), value);
}

}  // namespace

void outportb(std::uint16_t port, std::uint8_t value) {
    switch (port) {
        case 0x3CE: ega.gc_index = value; break;
        case 0x3CF: write_gc(ega.gc_index, value); break;
        case 0x3C4: ega.seq_index = value; break;
        case 0x3C5: write_seq(ega.seq_index, value); break;
        case 0x3D4: ega.crtc_index = value; break;
        case 0x3D5: write_crtc(ega.crtc_index, value); break;
        case 0x3C7:
        case 0x3C8:
        case 0x3C9: dac_port_write(port, value); break;
        default: break;  // no device on that port
    }
}

namespace {

[[gnu::noinline]] void outport_any(std::uint16_t port, std::uint16_t value) {
    // A 16-bit out: the low byte to the port, the high byte to the next one, so an index register
    // and its data register are written at once.
    outportb(port, static_cast<std::uint8_t>(value & 0xFF));
    outportb(static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(value >> 8));
}

// The mode register, which the raster routines set around every polygon, comes first.
[[gnu::noinline]] void write_gc_out_of_line(std::uint8_t index, std::uint8_t value) {
    if (index != 5) return write_gc(index, value);
    ega.gc[5] = value;
    decode_mode_register(value);
}

// Write mode 2 with replace over count bytes from off (count at least 1, off + count within the
// segment): one word per offset, the same in all of them. The runs are short (the inner bytes of
// a span), so they are covered with stores that may overlap, four words at a time and the last
// four ending at the run's end, rather than a loop with a tail whose length changes each call.
void fill_planes(std::uint16_t off, std::uint16_t count, std::uint8_t colour) {
    const std::uint32_t word = mode2_word(colour);
    std::uint32_t* at = ega.mem.data() + off;
    if (count < 4) {  // the first, the middle and the last word cover one to three
        at[0] = word;
        at[count / 2] = word;
        at[count - 1] = word;
        return;
    }
    const std::uint32_t four[4] = {word, word, word, word};
    for (std::size_t i = 0; i + 4 < count; i += 4) std::memcpy(at + i, four, sizeof four);
    std::memcpy(at + count - 4, four, sizeof four);
}

}  // namespace

// The processor's accesses: the raster routines' case the short way, everything else through the
// adapter in general.
std::uint8_t peekb(std::uint16_t seg, std::uint16_t off) {
    if (seg != kVideoSegment || !fast_reads) [[unlikely]]
        return peekb_any(seg, off);
    ega.latch = ega.mem[off];
    return plane_byte(ega.latch, ega.read_plane);
}

void pokeb(std::uint16_t seg, std::uint16_t off, std::uint8_t value) {
    if (seg != kVideoSegment || !fast_writes) [[unlikely]]
        return pokeb_any(seg, off, value);
    ega.mem[off] = mode2_word(value);
    if (in_shown_page(off)) shown_dirty = true;
}

// A string store loads no latches, so every byte of it gets the same byte in each plane.
void fmemset(std::uint16_t seg, std::uint16_t off, std::uint8_t value, std::uint16_t count) {
    if (seg != kVideoSegment || !fast_writes || count == 0 ||
        off + std::size_t{count} > kPlaneBytes) [[unlikely]]
        return fmemset_any(seg, off, value, count);  // includes a run that wraps in the segment
    fill_planes(off, count, value);
    if (run_in_shown_page(off, count)) shown_dirty = true;
}

// The bit mask, which the raster routines set before every masked byte, is written directly,
// and the graphics controller's other registers (the mode, which they set around every polygon)
// without the way through the two byte ports; every other port goes to the adapter.
void outport(std::uint16_t port, std::uint16_t value) {
    if (port != 0x3CE) return outport_any(port, value);
    const auto index = static_cast<std::uint8_t>(value & 0xFF);
    ega.gc_index = index;
    if (index != 8) return write_gc_out_of_line(index, static_cast<std::uint8_t>(value >> 8));
    ega.gc[8] = static_cast<std::uint8_t>(value >> 8);
}
