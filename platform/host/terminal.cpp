// The host finishes the last line on a terminal; see terminal.h.
#include "platform/host/terminal.h"

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace host {
namespace {

bool g_watching = false;
bool g_at_line_start = true;

// The terminal's stream writes everything to the terminal, as the standard one would, and
// remembers whether it ended a line.
ssize_t write_terminal(void*, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > 0) g_at_line_start = bytes[done - 1] == '\n';
    return done > 0 || size == 0 ? static_cast<ssize_t>(done) : -1;
}

}  // namespace

void watch_terminal_output() {
#ifdef __EMSCRIPTEN__
    // A page has no terminal (and its C library's standard streams cannot be replaced).
    return;
#else
    if (g_watching || ::isatty(STDOUT_FILENO) != 1) return;
    cookie_io_functions_t calls{};
    calls.write = write_terminal;
    std::FILE* stream = ::fopencookie(nullptr, "w", calls);
    if (stream == nullptr) return;
    // Line by line, as the C library buffers a terminal.
    std::setvbuf(stream, nullptr, _IOLBF, BUFSIZ);
    std::fflush(stdout);
    // The C library's standard streams are variables a program may set.
    stdout = stream;
    g_watching = true;
#endif
}

void end_terminal_line() {
    if (!g_watching) return;
    std::fflush(stdout);
    if (!g_at_line_start) write_terminal(nullptr, "\n", 1);
}

}  // namespace host
