// The text console: cprintf writes in the colour last given to textcolor. On a terminal the
// colour is an ANSI escape; when the output is a file or a pipe the text goes out plain, so that
// scripts read the exact message.
#include <cstdarg>
#include <cstdio>

#include <unistd.h>

#include "platform/devices.h"

namespace {

int text_colour = LIGHTGRAY;

// The sixteen console colours as ANSI foreground codes.
constexpr int kAnsi[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};

}  // namespace

void textcolor(int color) { text_colour = color & 15; }

int cprintf(const char* format, ...) {
    poll_point();
    // The descriptor, not fileno(stdout): on a terminal the host's stream stands in for stdout.
    const bool colour = isatty(STDOUT_FILENO) && text_colour != LIGHTGRAY;
    if (colour) std::printf("\x1b[%dm", kAnsi[text_colour]);
    va_list ap;
    va_start(ap, format);
    const int n = std::vprintf(format, ap);
    va_end(ap);
    if (colour) std::printf("\x1b[0m");
    std::fflush(stdout);
    return n;
}
