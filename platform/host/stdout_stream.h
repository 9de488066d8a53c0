// Standard output through a stream of the host's own: the C library's stream is replaced by a
// stream whose writes a function of the host's makes to the same descriptor, so that the host
// sees every byte the program writes (terminal.h, run_messages.h).
#pragma once

#include <cstddef>

#include <sys/types.h>

namespace host {

// A stream's write: given the bytes of the stream's buffer, returns how many it took, or -1 for
// an error that the stream then reports to the program.
using StdoutWrite = ssize_t (*)(void* cookie, const char* bytes, std::size_t size);

// From now on, standard output is a stream whose writes go to write, buffered as mode (_IOLBF,
// _IOFBF); what the stream before it held is flushed first. False, standard output unchanged,
// when the stream cannot be made, and always in a page (whose C library's standard streams
// cannot be replaced).
bool replace_stdout(StdoutWrite write, int mode);

// Writes bytes to standard output's descriptor, again after a signal interrupted the write.
// Returns how many were written: fewer when the descriptor takes no more (closed, full, gone).
std::size_t write_to_stdout(const char* bytes, std::size_t size);

}  // namespace host
