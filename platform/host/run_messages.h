// What a run without a terminal wrote. Started from a desktop entry or a file manager, a run has
// no terminal: the program's messages ("File not found.", a model's error, pictor's usage) would
// go to a log nobody reads. Such a run keeps a copy of what the program writes to standard
// output, which on the PC was its text screen, and the window shows it there at the end
// (text_screen.h). The bytes still go where they went: a file or a pipe gets exactly what the
// program wrote. The host's notes on standard error, and the libraries' chatter there, are not
// the program's screen and stay where they go.
#pragma once

#include <string>
#include <string_view>

namespace host {

// True when neither standard input nor standard output is a terminal.
[[nodiscard]] bool run_has_no_terminal();

// From now on, keeps a copy of what is written to standard output (the last 64 KiB of it). Call
// once, before anything is written; does nothing in a page.
void keep_run_messages();

// What was kept; empty when nothing was kept.
[[nodiscard]] std::string kept_run_messages();

// Whether bytes hold anything a person could read: more than blanks and control characters (the
// empty line of stereon's normal end is no message).
[[nodiscard]] bool is_message(std::string_view bytes);

}  // namespace host
