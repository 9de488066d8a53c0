// The watch over a run that must end; see watchdog.h.
#include "platform/host/watchdog.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include "platform/host/clock.h"
#include "platform/host/host.h"
#include "platform/host/session.h"

#if !defined(__EMSCRIPTEN__)
#include <csignal>
#include <thread>

#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>
#endif

namespace host {
namespace {

std::string g_program;
int g_stop_status = 0;
std::atomic<bool> g_stop_overdue{false};
std::atomic<std::uint64_t> g_display_since{0};  // real_ms of the call in progress, 0: none
int g_display_depth = 0;                        // display calls in progress, on the run's thread

// Who ends the run: the program's own end (its atexit work) or the watch, never both.
std::mutex g_end_mutex;
bool g_ending = false;
bool g_pictures_written = false;
bool g_taken_over = false;
std::string g_writing;  // the picture being written now, empty: none
thread_local bool t_watch_thread = false;

// A web page has no threads and no signals, and a page's run is stopped by leaving it: there is
// no watch.
#if !defined(__EMSCRIPTEN__)
// A stopped run that still runs this long after the signal is ended by the host at its next
// call, and one that makes no call for this long after that is ended by the watch.
constexpr std::uint64_t kStopGraceMs = 400;
constexpr std::uint64_t kNoCallMs = 300;
// A run already writing its pictures when it was stopped gets this long to finish them; the watch
// ends a run that it took over once this has passed, whatever is still unwritten.
constexpr std::uint64_t kFinishingMs = 500;
// A display that has not answered one call for this long never will.
constexpr std::uint64_t kDisplayAnswerMs = 5000;
// How often the watch looks.
constexpr std::uint64_t kLookMs = 100;
// A look that comes this much later than the last one: the whole process was stopped (Ctrl+Z,
// SIGSTOP) or not run for that long, and no display was kept waiting meanwhile.
constexpr std::uint64_t kUnseenMs = 1000;

sem_t g_stop_signalled;
bool g_watching = false;

// Ends the run from the watch: the record's last frame and the snapshots, written by a thread
// of their own so that a picture that cannot be written (a FIFO nobody reads) holds up nothing.
[[noreturn]] void take_over(int status, const char* why) {
    bool ending = false, written = false;
    std::string writing;
    {
        const std::lock_guard<std::mutex> lock(g_end_mutex);
        ending = g_ending;
        written = g_pictures_written;
        g_taken_over = true;
        writing.swap(g_writing);
    }
    if (why != nullptr) std::fprintf(stderr, "%s: %s; ending\n", g_program.c_str(), why);
    if (!writing.empty()) {
        // A picture the run could not finish (a FIFO nobody reads): the run has failed.
        std::fprintf(stderr, "%s: %s: not written: the run was stopped while it waited\n",
                     g_program.c_str(), writing.c_str());
        status = 2;
    }
    if (ending) {
        // The run's own end was under way: its pictures, if not all written yet, never will be.
        if (writing.empty() && !written)
            std::fprintf(stderr, "%s: stopped before its pictures were all written\n",
                         g_program.c_str());
        ::_exit(2);
    }
    std::thread([status] {
        t_watch_thread = true;
        std::string error;
        if (!finish(error)) {
            std::fprintf(stderr, "%s: %s\n", g_program.c_str(), error.c_str());
            ::_exit(2);
        }
        ::_exit(status);
    }).detach();
    timespec wait{static_cast<time_t>(kFinishingMs / 1000),
                  static_cast<long>(kFinishingMs % 1000 * 1000000)};
    while (::nanosleep(&wait, &wait) != 0) {}
    std::fprintf(stderr, "%s: stopped before its pictures were all written\n", g_program.c_str());
    ::_exit(2);
}

void watch() {
    std::uint64_t stop_at = 0, overdue_at = 0;
    // A display call is timed from its start, or from the end of the last time unseen.
    std::uint64_t looked = real_ms(), counted_from = 0;
    for (;;) {
        timespec until{};
        ::clock_gettime(CLOCK_REALTIME, &until);
        until.tv_nsec += static_cast<long>(kLookMs * 1000000);
        if (until.tv_nsec >= 1000000000) {
            until.tv_nsec -= 1000000000;
            ++until.tv_sec;
        }
        const bool signalled = ::sem_timedwait(&g_stop_signalled, &until) == 0;
        // The call's start is read before the time: a call begun between the two would seem to
        // have begun in the future.
        const std::uint64_t since = g_display_since.load(std::memory_order_acquire);
        const std::uint64_t now = real_ms();
        if (now - looked >= kUnseenMs) counted_from = now;
        looked = now;
        if (signalled && stop_at == 0) stop_at = now;
        const std::uint64_t from = std::max(since, counted_from);
        if (since != 0 && now > from && now - from >= kDisplayAnswerMs)
            take_over(2, "the display does not answer");
        if (stop_at == 0) continue;
        bool ending = false, written = false;
        {
            const std::lock_guard<std::mutex> lock(g_end_mutex);
            ending = g_ending;
            written = g_pictures_written;
        }
        if (ending) {
            // The run ends by itself; it is ended only when its pictures never get written (a
            // front-end that never closes is the display's rule's).
            if (!written && now - stop_at >= kFinishingMs) take_over(2, nullptr);
            continue;
        }
        if (overdue_at == 0 && now - stop_at >= kStopGraceMs) {
            overdue_at = now;
            g_stop_overdue.store(true, std::memory_order_relaxed);
            detail::poll_due.store(true, std::memory_order_relaxed);
        }
        if (overdue_at != 0 && now - overdue_at >= kNoCallMs) take_over(g_stop_status, nullptr);
    }
}
#endif

}  // namespace

void start_watchdog(const std::string& program, int stop_status) {
    g_program = program;
    g_stop_status = stop_status;
#if !defined(__EMSCRIPTEN__)
    if (g_watching || ::sem_init(&g_stop_signalled, 0, 0) != 0) return;
    // The stop signals go to the program's own thread; the watch only looks.
    sigset_t stops, before;
    sigemptyset(&stops);
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stops, number);
    pthread_sigmask(SIG_BLOCK, &stops, &before);
    std::thread(watch).detach();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    g_watching = true;
#endif
}

void watchdog_stop_asked() {
#if !defined(__EMSCRIPTEN__)
    if (g_watching) ::sem_post(&g_stop_signalled);
#endif
}

bool stop_overdue() { return g_stop_overdue.load(std::memory_order_relaxed); }

void display_call_begins() {
    // A call the front-end makes back into the host may reach another display call: the
    // outermost one is timed.
    if (g_display_depth++ == 0) g_display_since.store(real_ms() | 1, std::memory_order_release);
}

void display_call_ends() {
    if (--g_display_depth == 0) g_display_since.store(0, std::memory_order_release);
}

void watchdog_run_ending() {
    {
        const std::lock_guard<std::mutex> lock(g_end_mutex);
        g_ending = true;
        if (!g_taken_over || t_watch_thread) return;
    }
#if !defined(__EMSCRIPTEN__)
    // The watch ends this run: the program's own thread waits for the end it makes.
    for (;;) ::pause();
#endif
}

bool watchdog_ending_run() { return t_watch_thread; }

void watchdog_pictures_written() {
    const std::lock_guard<std::mutex> lock(g_end_mutex);
    g_pictures_written = true;
}

void picture_begins(const std::string& path) {
    const std::lock_guard<std::mutex> lock(g_end_mutex);
    if (!t_watch_thread) g_writing = path;
}

void picture_ends() {
    const std::lock_guard<std::mutex> lock(g_end_mutex);
    if (!t_watch_thread) g_writing.clear();
}

}  // namespace host
