// The DOS services and run-time library calls: software interrupts, the keyboard, time, the PC
// speaker, the interrupt flag and the program's exit.
#include <cstdio>
#include <cstdlib>

#include "platform/adapter.h"
#include "platform/devices.h"
#include "platform/fuzz_exit.h"
#include "platform/host/host.h"

void poll_point() {
    adapter::report_shown_writes();
    host::poll();
}

void intr(int intno, REGPACK* regs) {
    poll_point();
    if (!regs) return;
    switch (intno) {
        case 0x10: bios::video_interrupt(*regs); break;
        case 0x33: mouse_driver::interrupt(*regs); break;
        default: break;   // no handler installed: the request changes nothing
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
    throw DosExit{status};   // fuzz builds only: the harness catches the end of one run
#endif
    std::exit(status);
}
