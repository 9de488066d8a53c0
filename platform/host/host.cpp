// The host's answers to the emulated PC: the same calls, headless or in a window.
#include "platform/host/host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include "platform/host/clock.h"
#include "platform/host/run_files.h"
#include "platform/host/run_messages.h"
#include "platform/host/session.h"
#include "platform/host/snapshot.h"
#include "platform/host/view_pictures.h"
#include "platform/host/views.h"
#include "platform/host/watchdog.h"
#include "platform/host/window_module.h"
#include "platform/host/window_state.h"
#include "platform/machine.h"

namespace host {
namespace {

HostSetup g_setup;
// Until a run is set up (the platform's own tests), the host behaves as headless without a
// script.
bool g_headless = true;
bool g_started = false;
bool g_finished = false;
bool g_sixaxis_open = false;
// The window's calls, once a run in a window has loaded them.
const Frontend* g_window = nullptr;
// A run in a window sets the window up only when the program starts graphics or first waits for
// the user, so a program that ends before then (a usage error, a missing file) runs the same
// without a display. A display that cannot be had when graphics start stops the run only when
// the program waits for the user, who could neither see the picture nor answer it.
enum class WindowState { untried, ready, failed };
WindowState g_window_state = WindowState::untried;
std::string g_window_error;
std::uint64_t g_last_pump = 0;
std::uint64_t g_idle_generation = UINT64_MAX;
// The window's state as remembered at the start, and whether the person chose anew since.
RememberedWindow g_remembered;
bool g_window_chosen = false;

// A window answers a polling program at least this often without handling events on every
// single pixel write.
constexpr std::uint64_t kPumpIntervalMs = 2;

// A program that polls while nothing happens waits for an event per empty kbhit(): at first this
// long, short enough that nobody notices, then twice as long each time nothing changed up to
// the longest wait, so that an idle program uses next to no CPU. An event ends a wait at once.
constexpr std::uint64_t kIdleWaitMs = 10;
constexpr std::uint64_t kLongestIdleWaitMs = 100;
std::uint64_t g_idle_wait_ms = kIdleWaitMs;

// Around every call into the front-end that talks to the display: one that never returns ends
// the run (watchdog.h).
struct DisplayCall {
    DisplayCall() { display_call_begins(); }
    ~DisplayCall() { display_call_ends(); }
    DisplayCall(const DisplayCall&) = delete;
    DisplayCall& operator=(const DisplayCall&) = delete;
};

// Loads the window module, once; null with error set when it cannot be loaded.
const Frontend* load_module(std::string& error) {
    if (g_window) return g_window;
    g_window = load_window_module(error);
    if (g_window && g_setup.at_exit) std::atexit(g_setup.at_exit);
    return g_window;
}

// Loads the window module and connects to the display, once.
void try_window() {
    if (g_headless || g_window_state != WindowState::untried) return;
    load_module(g_window_error);
    const DisplayCall call;
    const bool ready =
        g_window && g_window->init(host_calls(), g_setup.program_name.c_str(), g_window_error);
    g_window_state = ready ? WindowState::ready : WindowState::failed;
}

// The program waits for the user: without a window nobody could answer, so the run ends.
void need_window() {
    try_window();
    if (g_window_state != WindowState::failed) return;
    std::fprintf(stderr, "%s: %s\n", g_setup.program_name.c_str(), g_window_error.c_str());
    std::exit(2);
}

bool window_ready() { return g_window_state == WindowState::ready; }

// No wait for window events lasts longer than this, so that a request to stop (a signal, which
// need not wake the wait) is seen well within a second.
constexpr std::uint64_t kLongestWaitMs = 200;

void write_record_frame() {
    std::string error;
    if (!record_frame(error) || !record_view_frame(error)) {
        std::fprintf(stderr, "%s: %s\n", g_setup.program_name.c_str(), error.c_str());
        // A record with frames missing would mislead whoever reads it: stop writing it.
        record_stop();
        record_view_stop();
        std::exit(2);
    }
}

std::uint64_t until_next_command() {
    if (!clock_pending()) return UINT64_MAX;
    const std::uint64_t due = clock_next_due_ms(), now = clock_now_ms();
    return due > now ? due - now : 0;
}

// Waits for window events; the six-axis device has no place in the window's event queue, so
// while it is open the wait is kept short and the device is read after it.
void wait_window(std::uint64_t timeout_ms) {
    timeout_ms = std::min(timeout_ms, kLongestWaitMs);
    {
        const DisplayCall call;
        g_window->wait_events(g_sixaxis_open ? std::min(timeout_ms, kIdleWaitMs) : timeout_ms);
    }
    if (g_sixaxis_open) g_window->sixaxis_poll(pc::sixaxis_event);
}

// The screen as last shown (image, or nullptr when graphics were never shown), in the view the
// window shows now.
bool write_view_snapshot(const pc::ScreenImage* shown, std::string& error) {
    if (shown == nullptr) {
        std::fprintf(stderr, "%s: %s: no snapshot written: the program never showed graphics\n",
                     g_setup.program_name.c_str(), g_setup.snapshot_view.c_str());
        return true;
    }
    if (!clear_of_inputs(g_setup.snapshot_view, false, error)) return false;
    // A picture of the wiggle view's still shows the first of its two pictures.
    return write_view_picture(g_setup.snapshot_view, *shown, current_view(), stereo_layout(),
                              view_options_at(0), error);
}

// A stopped run that goes on after its key was given (still busy a moment later, or waiting for
// another key): it ends as the key would have ended it, its snapshot and record written.
[[noreturn]] void end_stopped_run() { std::exit(g_setup.stop_status); }

// A run without a terminal that ends with a message shows it on the PC's text screen in the
// window until a key, the window's close or a request to stop (which the clock gives as a key).
void show_last_message() {
    const std::string text = kept_run_messages();
    if (g_headless || !is_message(text)) return;
    try_window();
    if (!window_ready() || !g_window->show_text) return;
    // A run that was asked to stop has had its key: it ends at once.
    if (clock_stopped()) return;
    // A key the program left unread is no answer to the message.
    pc::clear_keys();
    {
        const DisplayCall call;
        g_window->show_text(text.c_str());
    }
    while (!pc::key_waiting()) {
        wait_window(kLongestWaitMs);
        clock_apply_due();
    }
}

}  // namespace

bool start(HostSetup setup, std::string& /*error*/) {
    g_setup = std::move(setup);
    g_headless = g_setup.headless;
    g_remembered = RememberedWindow{};
    g_window_chosen = false;
    if (!g_setup.window_state.empty()) {
        std::string note;
        // A broken state file costs only what it remembered.
        if (!read_window_state(g_setup.window_state, g_remembered, note))
            std::fprintf(stderr, "%s: %s\n", g_setup.program_name.c_str(), note.c_str());
        if (!g_setup.view_given) g_setup.view = g_remembered.view;
    }
    select_view(g_setup.view);
    set_swap_eyes(g_setup.swap_eyes);
    set_glasses(g_setup.glasses);
    select_anaglyph(g_setup.anaglyph);
    select_framing(g_setup.framing);
    clock_start(std::move(g_setup.script), g_headless);
    if (!g_setup.record.empty()) record_start(g_setup.record);
    if (!g_setup.record_view.empty()) record_view_start(g_setup.record_view);
    g_started = true;
    return true;
}

const char* program_name() { return g_setup.program_name.c_str(); }

bool finish(std::string& error) {
    if (!g_started || g_finished) return true;
    g_finished = true;
    // Each picture is tried whatever became of the one before it; every failure is told.
    const auto failed = [&error](const std::string& why) {
        error += (error.empty() ? "" : "\n" + g_setup.program_name + ": ") + why;
    };
    std::string why;
    if (recording() && !record_frame(why)) failed(why);
    if (recording_view() && !record_view_frame(why)) failed(why);
    // The run is over: the picture is taken once, for both snapshots, not copied.
    pc::ScreenImage image;
    const bool shown =
        (!g_setup.snapshot.empty() || !g_setup.snapshot_view.empty()) && pc::take_screen(image);
    if (!g_setup.snapshot.empty()) {
        if (shown) {
            if (!clear_of_inputs(g_setup.snapshot, false, why) ||
                !write_png(g_setup.snapshot, image, why))
                failed(why);
        } else {
            std::fprintf(stderr, "%s: %s: no snapshot written: the program never showed graphics\n",
                         g_setup.program_name.c_str(), g_setup.snapshot.c_str());
        }
    }
    if (!g_setup.snapshot_view.empty() && !write_view_snapshot(shown ? &image : nullptr, why))
        failed(why);
    // A run the watch ends leaves the front-end alone: its thread is stuck in it or parked.
    if (watchdog_ending_run()) return error.empty();
    watchdog_pictures_written();
    if (g_window_chosen && !g_setup.window_state.empty()) {
        // Not keeping it costs the next run only the person's choice: a note, not a failure.
        const RememberedWindow chosen{current_view(), g_remembered.pair_zoom};
        if (!write_window_state(g_setup.window_state, chosen, why))
            std::fprintf(stderr, "%s: %s\n", g_setup.program_name.c_str(), why.c_str());
    }
    show_last_message();
    if (g_sixaxis_open) g_window->sixaxis_close();
    if (g_window) {
        const DisplayCall call;
        g_window->close();
    }
    return error.empty();
}

double remembered_pair_zoom() { return g_remembered.pair_zoom; }

void window_chosen(double pair_zoom) {
    g_remembered.pair_zoom = pair_zoom;
    g_window_chosen = true;
}

namespace detail {
std::atomic<bool> poll_due{true};

void poll_now() {
    if (stop_overdue()) end_stopped_run();
    if (g_headless) {
        clock_apply_due();
        return;
    }
    if (!window_ready()) {
        clock_apply_due();
        return;
    }
    const std::uint64_t ticks = real_ms();
    if (ticks - g_last_pump >= kPumpIntervalMs) {
        g_last_pump = ticks;
        const DisplayCall call;
        g_window->pump();
        if (g_sixaxis_open) g_window->sixaxis_poll(pc::sixaxis_event);
    }
    clock_apply_due();
}
}  // namespace detail

void idle_after_kbhit() {
    if (g_headless) {
        clock_advance_ms(1);
        return;
    }
    need_window();
    // Only a program that polls while nothing at all changes is made to wait; one that is
    // drawing or being steered runs at full speed.
    const std::uint64_t generation = pc::screen_generation();
    const bool busy = generation != g_idle_generation || g_window->took_input();
    g_idle_generation = generation;
    if (busy) {
        g_idle_wait_ms = kIdleWaitMs;
        wait_window(0);
    } else {
        wait_window(std::min(g_idle_wait_ms, until_next_command()));
        g_idle_wait_ms = std::min(2 * g_idle_wait_ms, kLongestIdleWaitMs);
    }
    clock_apply_due();
}

void delay_ms(unsigned ms) {
    if (g_headless) {
        clock_advance_ms(ms);
        return;
    }
    const std::uint64_t end = real_ms() + ms;
    for (std::uint64_t now = real_ms(); now < end; now = real_ms()) {
        if (stop_overdue()) end_stopped_run();
        const std::uint64_t wait = std::min(end - now, until_next_command());
        // Before there is a window (text mode, or graphics with no display yet needed) the time
        // simply passes.
        if (window_ready())
            wait_window(wait);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(wait, kLongestWaitMs)));
        clock_apply_due();
    }
}

void wait_for_key() {
    if (clock_stopped()) end_stopped_run();
    if (g_headless) {
        if (!clock_jump_to_next()) {
            // The final key press was taken and nothing else will ever come: a headless run
            // ends by itself rather than waiting for ever.
            std::fprintf(stderr, "%s: waiting for a key after the end of the input; ending\n",
                         g_setup.program_name.c_str());
            std::exit(2);
        }
        return;
    }
    need_window();
    {
        const DisplayCall call;
        g_window->open();
    }
    wait_window(std::min<std::uint64_t>(1000, until_next_command()));
    clock_apply_due();
}

void screen_changed(bool page_flip) {
    if (page_flip && (recording() || recording_view()) && pc::screen_mode() != pc::ScreenMode::text)
        write_record_frame();
    // Graphics have started: the window is wanted now.
    if (page_flip && pc::screen_mode() != pc::ScreenMode::text) try_window();
    if (window_ready()) {
        const DisplayCall call;
        g_window->screen_changed(page_flip);
    }
}

void sixaxis_enabled() {
    if (g_headless || g_sixaxis_open) return;
    // The device's client lives in the window module with the window (spacenav.h), and needs no
    // display; no daemon: one line on standard error and exit status 2.
    std::string error;
    if (!load_module(error)) {
        std::fprintf(stderr, "%s: %s\n", g_setup.program_name.c_str(), error.c_str());
        std::exit(2);
    }
    g_window->sixaxis_start();
    g_sixaxis_open = true;
}

void tone(unsigned hz) {
    if (window_ready()) g_window->tone(hz);
}

void silence() {
    if (window_ready()) g_window->silence();
}

}  // namespace host
