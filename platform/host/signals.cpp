// The signals a run answers; see signals.h.
#include "platform/host/signals.h"

#include <csignal>

#include "platform/host/clock.h"
#include "platform/host/watchdog.h"

namespace host {
namespace {

void on_stop_signal(int number) {
    clock_request_stop();
    watchdog_stop_asked();
    std::signal(number, SIG_DFL);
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
