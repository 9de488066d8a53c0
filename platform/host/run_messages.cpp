// A run's messages kept for the window; see run_messages.h.
#include "platform/host/run_messages.h"

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace host {
namespace {

std::string g_kept;

#ifndef __EMSCRIPTEN__
// More than a text screen's worth and any message a program writes; a run that writes more
// keeps its end.
constexpr std::size_t kKeptBytes = 64 * 1024;

ssize_t write_and_keep(void*, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A closed output still leaves the message for the window.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    g_kept.append(bytes, size);
    if (g_kept.size() > kKeptBytes) g_kept.erase(0, g_kept.size() - kKeptBytes);
    // The stream's own buffer takes the bytes as written, whether or not the descriptor did: a
    // closed output costs only the output.
    return static_cast<ssize_t>(size);
}
#endif

}  // namespace

bool run_has_no_terminal() { return ::isatty(STDIN_FILENO) != 1 && ::isatty(STDOUT_FILENO) != 1; }

void keep_run_messages() {
#ifndef __EMSCRIPTEN__
    // A page has no terminal (and its C library's standard streams cannot be replaced).
    cookie_io_functions_t calls{};
    calls.write = write_and_keep;
    std::FILE* stream = ::fopencookie(nullptr, "w", calls);
    if (stream == nullptr) return;
    // Buffered as the C library buffers a file or a pipe.
    std::setvbuf(stream, nullptr, _IOFBF, BUFSIZ);
    std::fflush(stdout);
    // The C library's standard streams are variables a program may set.
    stdout = stream;
#endif
}

std::string kept_run_messages() { return g_kept; }

bool is_message(std::string_view bytes) {
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c > 0x20 && c != 0x7F) return true;
    }
    return false;
}

}  // namespace host
