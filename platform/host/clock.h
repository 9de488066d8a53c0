// The host's clock and the replay of an input script on it. Headless, the clock is virtual: it
// starts at 0 and moves only when the program waits; in a window it is the real clock.
#pragma once

#include <cstdint>

#include "platform/host/script.h"

namespace host {

// The real clock in milliseconds, steady, from an arbitrary start.
[[nodiscard]] std::uint64_t real_ms();

// Where due commands go; the normal sink hands them to the emulated PC's devices.
using CommandSink = void (*)(const ScriptCommand&);
void apply_to_pc(const ScriptCommand& command);

// Starts the replay of script (empty: no script) on a clock at 0. A headless run appends one key
// press after the last command, so that it ends by itself.
void clock_start(Script script, bool headless, CommandSink sink = apply_to_pc);

// The clock's time in milliseconds since clock_start.
[[nodiscard]] std::uint64_t clock_now_ms();

// Headless: moves the virtual clock forward.
void clock_advance_ms(std::uint64_t ms);

// Applies, in order, every command whose time has come.
void clock_apply_due();

// True while commands remain; next_due_ms() is the time of the next one.
[[nodiscard]] bool clock_pending();
[[nodiscard]] std::uint64_t clock_next_due_ms();

// A request to end the run as the window's close button does: one key press, given with the next
// commands due (before them). Safe to call from a signal handler.
void clock_request_stop();

// True once the stop's key press was given: no command of the script is applied after it, and a
// headless clock stands still.
[[nodiscard]] bool clock_stopped();

// Headless getch() with no key: the clock jumps to the next command and applies it (and every
// other command due then). Returns false when nothing is left that could bring a key.
bool clock_jump_to_next();

}  // namespace host
