// The signals a run answers; see signals.h.
#include "platform/host/signals.h"

#include <csignal>

#include "platform/host/clock.h"

namespace host {
namespace {

void on_stop_signal(int number) {
    clock_request_stop();
    std::signal(number, SIG_DFL);
}

}  // namespace

void ignore_broken_pipes() { std::signal(SIGPIPE, SIG_IGN); }

void catch_stop_signals() {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    // Reads and writes go on after the handler; the host's waits are short and see the request.
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGINT}) {
        // A signal the run was started to ignore (SIGINT for a shell's background job) stays
        // ignored.
        struct sigaction before {};
        if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(number, &action, nullptr);
    }
}

}  // namespace host
