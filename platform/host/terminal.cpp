// The host finishes the last line on a terminal; see terminal.h.
#include "platform/host/terminal.h"

#include <cstdio>

#include <unistd.h>

#include "platform/host/stdout_stream.h"

namespace host {
namespace {

bool g_watching = false;
bool g_at_line_start = true;

// The terminal's stream writes everything to the terminal, as the standard one would, and
// remembers whether it ended a line.
ssize_t write_terminal(void*, const char* bytes, std::size_t size) {
    const std::size_t done = write_to_stdout(bytes, size);
    if (done > 0) g_at_line_start = bytes[done - 1] == '\n';
    return done > 0 || size == 0 ? static_cast<ssize_t>(done) : -1;
}

}  // namespace

void watch_terminal_output() {
    if (g_watching || ::isatty(STDOUT_FILENO) != 1) return;
    // Line by line, as the C library buffers a terminal.
    g_watching = replace_stdout(write_terminal, _IOLBF);
}

void end_terminal_line() {
    if (!g_watching) return;
    std::fflush(stdout);
    if (!g_at_line_start) write_terminal(nullptr, "\n", 1);
}

}  // namespace host
