// The signals a run answers; see signals.h.
#include "platform/host/signals.h"

#include <atomic>
#include <csignal>
#include <cstdint>

#include "platform/host/clock.h"
#include "platform/host/watchdog.h"

namespace host {
namespace {

// Signals that come this soon after the first are the same request sent twice: timeout, for one,
// sends its signal to the run and then to the run's whole process group.
constexpr std::uint64_t kSameRequestMs = 300;

std::atomic<std::uint64_t> g_first_stop_ms{0};

void on_stop_signal(int number) {
    // real_ms reads the monotonic clock, which a signal handler may.
    const std::uint64_t now = real_ms() | 1;
    const std::uint64_t first = g_first_stop_ms.load(std::memory_order_relaxed);
    if (first == 0) {
        g_first_stop_ms.store(now, std::memory_order_relaxed);
        clock_request_stop();
        watchdog_stop_asked();
        return;
    }
    if (now - first < kSameRequestMs) return;
    // A second request, for a run that is not ending: it ends now, as it would have without
    // this handler.
    std::signal(number, SIG_DFL);
    std::raise(number);
}

}  // namespace

void ignore_broken_pipes() { std::signal(SIGPIPE, SIG_IGN); }

void catch_stop_signals() {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    // A read or write blocked when the signal comes goes on waiting: the watch (watchdog.h) ends
    // a run that does not end by itself, and the program never sees a call fail for it.
    action.sa_flags = SA_RESTART;
    // A closed terminal (SIGHUP) is a request to stop like any other.
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        // A signal the run was started to ignore (SIGINT for a shell's background job) stays
        // ignored.
        struct sigaction before {};
        if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(number, &action, nullptr);
    }
}

}  // namespace host
