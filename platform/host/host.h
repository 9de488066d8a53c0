// What the emulated PC asks of the real machine under it. The platform calls these; the host
// (a window or headless) answers. Nothing here is seen by the programs.
// now_ms, which the emulated PC never calls, is defined apart, in platform/uncalled/host.cpp.
#pragma once

#include <atomic>
#include <cstdint>

namespace host {

namespace detail {
// False while a headless run has nothing for poll() to do: no script command's time has come
// on the virtual clock, which moves only when the program waits. The clock keeps it up to
// date; in a window it stays true. A stop that is overdue sets it from the watch's thread.
extern std::atomic<bool> poll_due;
void poll_now();
}  // namespace detail

// At the start of every platform call: applies every script command whose time has come and, in
// a window, handles the window's events. A headless program drawing pixel by pixel makes this
// call hundreds of thousands of times between two commands, so the idle test is inline.
inline void poll() {
    if (detail::poll_due.load(std::memory_order_relaxed)) detail::poll_now();
}

// After a kbhit() that found no key: the headless clock advances 1 ms; a window waits briefly
// for events so that a polling program does not spin a core.
void idle_after_kbhit();

// delay(ms): the headless clock advances ms; a window waits ms of real time, staying responsive.
void delay_ms(unsigned ms);

// getch() found no key: waits until the keyboard has one (headless: the clock moves to the next
// script command; with none left, the final key press arrives).
void wait_for_key();

// The shown picture may have changed; page_flip is true when the shown page or mode changed.
void screen_changed(bool page_flip);

// The six-axis extension of the mouse driver was enabled by the program: connect the device.
void sixaxis_enabled();

// PC speaker.
void tone(unsigned hz);
void silence();

// The current time of the host's clock in milliseconds (virtual when headless).
[[nodiscard]] std::uint64_t now_ms();

}  // namespace host
