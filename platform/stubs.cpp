// Temporary stand-ins so that everything links while the emulated PC is being built.
// Each definition here goes away as the real one lands.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/dos.h"
#include "platform/fuzz_exit.h"
#include "platform/graphics.h"
#include "platform/host/host.h"
#include "platform/machine.h"

// Nearly every call here ignores its arguments and either does nothing or gives one fixed answer,
// so no call affects a later one. Only the heap pair, the formatted print and the exit do real
// work, through the C library. The screen stays in text mode, with no picture to hand out.
void intr(int, REGPACK*) {}
// A key is waiting at every call and getch gives a space without blocking, so a loop that waits
// for a key ends at once.
int kbhit() { return 1; }
int getch() { return ' '; }
void delay(unsigned) {}
void sound(unsigned) {}
void nosound() {}
void disable() {}
void enable() {}
unsigned long coreleft() { return 1000000; }
void* farcalloc(unsigned long n, unsigned long s) { return std::calloc(n, s); }
void farfree(void* p) { std::free(p); }
std::uint16_t far_segment_of(const void*, std::size_t) { return 0x1000; }
// Null for every address, even in the segment far_segment_of gives, so a caller must test the
// result before using it.
void* far_pointer(std::uint16_t, std::uint16_t, std::size_t) { return nullptr; }
std::uint8_t peekb(std::uint16_t, std::uint16_t) { return 0; }
void pokeb(std::uint16_t, std::uint16_t, std::uint8_t) {}
void fmemset(std::uint16_t, std::uint16_t, std::uint8_t, std::uint16_t) {}
void outport(std::uint16_t, std::uint16_t) {}
void outportb(std::uint16_t, std::uint8_t) {}
std::uint8_t inportb(std::uint16_t) { return 0; }
void textcolor(int) {}
int cprintf(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = std::vprintf(format, ap);
    va_end(ap);
    return n;
}
void dos_exit(int status) {
    // Flushes all output streams here because the throw below, unlike std::exit, would leave
    // buffered text unwritten.
    std::fflush(nullptr);
#ifdef STEREON_FUZZ_EXIT
    throw DosExit{status};
#endif
    std::exit(status);
}

void EGAVGA_driver() {}
int registerbgidriver(void (*)()) { return 0; }
int installuserdriver(const char*, int (*)()) { return 0; }
void initgraph(int*, int*, const char*) {}
int graphresult() { return 0; }
void closegraph() {}
// The highest coordinates and colour, not counts: 639 and 349 mean 640 by 350 pixels, 15 means 16
// colours.
int getmaxx() { return 639; }
int getmaxy() { return 349; }
int getmaxcolor() { return 15; }
void cleardevice() {}
void clearviewport() {}
void setactivepage(int) {}
void setvisualpage(int) {}
void setcolor(int) {}
void putpixel(int, int, int) {}
unsigned getpixel(int, int) { return 0; }
void line(int, int, int, int) {}
void rectangle(int, int, int, int) {}
void fillpoly(int, const int*) {}
unsigned imagesize(int, int, int, int) { return 0; }
void getimage(int, int, int, int, void*) {}
void putimage(int, int, const void*, int) {}

namespace pc {
void reset() {}
ScreenMode screen_mode() { return ScreenMode::text; }
bool capture_screen(ScreenImage&) { return false; }
bool shown_rgb32(std::uint32_t*, int&, int&) { return false; }
std::uint64_t screen_generation() { return 0; }
std::uint8_t ega_pixel(int, int, int) { return 0; }
int shown_page() { return 0; }
void mouse_motion(int, int) {}
void mouse_button(MouseButton, bool) {}
void key_press(int) {}
void sixaxis_event(const SixAxisEvent&) {}
bool key_waiting() { return false; }
}  // namespace pc
