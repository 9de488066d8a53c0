// A program's last line on a terminal: a program that ends with the cursor in the middle of a
// line (pictor's "problem opening file", the settings message) would leave the shell's prompt
// on it. On a terminal the host finishes that line; a file or a pipe gets exactly the bytes the
// program wrote.
#pragma once

namespace host {

// When standard output is a terminal, sends it through a stream that remembers the last byte
// written. Call once, before anything is written to standard output.
void watch_terminal_output();

// Writes a line end when the last byte on the watched terminal was not one. Nothing when
// standard output is no terminal, was never written, or can no longer be written.
void end_terminal_line();

}  // namespace host
