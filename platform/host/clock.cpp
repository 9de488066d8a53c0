// The clock and the script replay; see clock.h.
#include "platform/host/clock.h"

#include <algorithm>
#include <csignal>
#include <utility>

#include <time.h>

#include "platform/host/host.h"
#include "platform/host/watchdog.h"

namespace host {
namespace {

Script g_script;
std::size_t g_next = 0;
bool g_headless = true;
CommandSink g_sink = apply_to_pc;
std::uint64_t g_virtual_ms = 0;
std::uint64_t g_start_ticks = 0;
// Set by a signal handler; the key press it asks for is given once.
volatile std::sig_atomic_t g_stop_requested = 0;
bool g_stop_given = false;

bool stop_pending() { return g_stop_requested != 0 && !g_stop_given; }

// After every change to the script's position or the clock: whether a poll has work to do.
void refresh_poll_due() {
    detail::poll_due.store(
        !g_headless || stop_pending() || stop_overdue() ||
            (g_next < g_script.commands.size() && g_script.commands[g_next].due_ms <= g_virtual_ms),
        std::memory_order_relaxed);
}

}  // namespace

std::uint64_t real_ms() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::uint64_t>(t.tv_sec) * 1000 +
           static_cast<std::uint64_t>(t.tv_nsec) / 1000000;
}

void apply_to_pc(const ScriptCommand& c) {
    switch (c.kind) {
        case CommandKind::move: pc::mouse_motion(c.dx, c.dy); break;
        case CommandKind::press: pc::mouse_button(c.button, true); break;
        case CommandKind::release: pc::mouse_button(c.button, false); break;
        case CommandKind::key: pc::key_press(c.ch); break;
        case CommandKind::sixaxis: pc::sixaxis_event(c.sixaxis); break;
    }
}

void clock_start(Script script, bool headless, CommandSink sink) {
    // A long script is held once: moved here, never copied.
    g_script = std::move(script);
    g_next = 0;
    g_headless = headless;
    g_sink = sink;
    g_virtual_ms = 0;
    g_start_ticks = headless ? 0 : real_ms();
    if (headless) {
        // The final key press comes once the last command, waits included, has taken effect.
        ScriptCommand final_key;
        final_key.kind = CommandKind::key;
        final_key.ch = ' ';
        final_key.due_ms = g_script.end_ms;
        g_script.commands.push_back(final_key);
    }
    refresh_poll_due();
}

std::uint64_t clock_now_ms() { return g_headless ? g_virtual_ms : real_ms() - g_start_ticks; }

void clock_advance_ms(std::uint64_t ms) {
    // A stopped run's clock stands still.
    if (!g_stop_given) g_virtual_ms += ms;
    refresh_poll_due();
}

void clock_request_stop() {
    g_stop_requested = 1;
    detail::poll_due.store(true, std::memory_order_relaxed);
}

bool clock_stopped() { return g_stop_given; }

void clock_apply_due() {
    if (stop_pending()) {
        // As the window's close button: one key press, and the program ends as it does on a key.
        // The script ends with it and the clock stops, so that a model the script kept moving
        // comes to rest and the program, which looks for keys only then, finds the key.
        g_stop_given = true;
        g_next = g_script.commands.size();
        g_sink(ScriptCommand{});
    }
    if (g_next == g_script.commands.size()) {
        refresh_poll_due();
        return;
    }
    const std::uint64_t now = clock_now_ms();
    // The sink may call back into the platform, which polls again: take each command off the
    // list before applying it so that none is applied twice.
    while (g_next < g_script.commands.size() && g_script.commands[g_next].due_ms <= now)
        g_sink(g_script.commands[g_next++]);
    refresh_poll_due();
}

bool clock_pending() { return stop_pending() || g_next < g_script.commands.size(); }

std::uint64_t clock_next_due_ms() {
    if (stop_pending()) return clock_now_ms();
    return clock_pending() ? g_script.commands[g_next].due_ms : UINT64_MAX;
}

bool clock_jump_to_next() {
    if (!clock_pending()) return false;
    if (!stop_pending()) g_virtual_ms = std::max(g_virtual_ms, g_script.commands[g_next].due_ms);
    clock_apply_due();  // refreshes poll_due
    return true;
}

}  // namespace host
