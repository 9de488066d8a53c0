// A run's messages kept for the window; see run_messages.h.
#include "platform/host/run_messages.h"

#include <cstdio>

#include <unistd.h>

#include "platform/host/stdout_stream.h"

namespace host {
namespace {

std::string g_kept;

// More than a text screen's worth and any message a program writes; a run that writes more
// keeps its end.
constexpr std::size_t kKeptBytes = 64 * 1024;

ssize_t write_and_keep(void*, const char* bytes, std::size_t size) {
    // A closed output still leaves the message for the window.
    write_to_stdout(bytes, size);
    g_kept.append(bytes, size);
    if (g_kept.size() > kKeptBytes) g_kept.erase(0, g_kept.size() - kKeptBytes);
    // The stream's own buffer takes the bytes as written, whether or not the descriptor did: a
    // closed output costs only the output.
    return static_cast<ssize_t>(size);
}

}  // namespace

bool run_has_no_terminal() { return ::isatty(STDIN_FILENO) != 1 && ::isatty(STDOUT_FILENO) != 1; }

void keep_run_messages() {
    // Buffered as the C library buffers a file or a pipe. A page has no terminal, and keeps
    // nothing.
    replace_stdout(write_and_keep, _IOFBF);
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
