// The DOS services and run-time library calls: software interrupts, the keyboard, time, the PC
// speaker, the interrupt flag and the program's exit.
#include <cstdio>
#include <cstdlib>

#include "platform/devices.h"
#include "platform/dos/fuzz_exit.h"
#include "platform/host/host.h"
#include "platform/video/adapter.h"

namespace {

// INT 21h, the few DOS functions a program might ask for by number: character input and output
// and the exit with a return code.
void dos_interrupt(REGPACK& r) {
    const std::uint8_t function = static_cast<std::uint8_t>(r.r_ax >> 8);
    auto set_al = [&](int v) {
        r.r_ax = static_cast<std::uint16_t>((r.r_ax & 0xFF00) | (v & 0xFF));
    };
    switch (function) {
        case 0x01: {  // read a character with echo
            const int ch = getch();
            std::putchar(ch);
            std::fflush(stdout);
            set_al(ch);
            break;
        }
        case 0x02:  // write the character DL
            std::putchar(r.r_dx & 0xFF);
            break;
        case 0x08:  // read a character without echo
            set_al(getch());
            break;
        case 0x0B:  // input status: AL FFh when a key is waiting
            set_al(keyboard::waiting() ? 0xFF : 0x00);
            break;
        case 0x4C:  // end the program with return code AL
            dos_exit(r.r_ax & 0xFF);
        default: break;
    }
}

}  // namespace

void intr(int intno, REGPACK* regs) {
    poll_point();
    if (!regs) return;
    switch (intno) {
        case 0x10: bios::video_interrupt(*regs); break;
        case 0x21: dos_interrupt(*regs); break;
        case 0x33: mouse_driver::interrupt(*regs); break;
        default: break;  // no handler installed: the request changes nothing
    }
}

int kbhit() {
    poll_point();
    if (keyboard::waiting()) return 1;
    host::idle_after_kbhit();
    return 0;
}

int getch() {
    poll_point();
    while (!keyboard::waiting()) host::wait_for_key();
    return keyboard::take();
}

void delay(unsigned ms) {
    poll_point();
    host::delay_ms(ms);
}

void sound(unsigned hz) {
    poll_point();
    host::tone(hz);
}

void nosound() {
    poll_point();
    host::silence();
}

// Not poll-points: between disable() and enable() the program reads what a driver wrote, and no
// input may arrive in the middle of that.
void disable() { mouse_driver::set_interrupts_enabled(false); }
void enable() { mouse_driver::set_interrupts_enabled(true); }

// The one way out of a program: everything written is flushed, then the process ends with the
// status. Work the host must do at the end (snapshots) is registered by the host with atexit.
void dos_exit(int status) {
    std::fflush(nullptr);
#ifdef STEREON_FUZZ_EXIT
    throw DosExit{status};  // fuzz builds only: the harness catches the end of one run
#endif
    std::exit(status);
}
