// Standard output through a stream of the host's own; see stdout_stream.h.
#include "platform/host/stdout_stream.h"

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace host {

bool replace_stdout(StdoutWrite write, int mode) {
#ifdef __EMSCRIPTEN__
    (void)write;
    (void)mode;
    return false;
#else
    cookie_io_functions_t calls{};
    calls.write = write;
    std::FILE* stream = ::fopencookie(nullptr, "w", calls);
    if (stream == nullptr) return false;
    std::setvbuf(stream, nullptr, mode, BUFSIZ);
    std::fflush(stdout);
    // The C library's standard streams are variables a program may set.
    stdout = stream;
    return true;
#endif
}

std::size_t write_to_stdout(const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

}  // namespace host
