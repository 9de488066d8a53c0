// The signals a run answers. A closed output is a failed write, not the end of the run, and a
// request to stop (SIGTERM, SIGINT, SIGHUP) ends it as the window's close button does, with its
// snapshot and record written.
#pragma once

namespace host {

// SIGPIPE is ignored: a write to a closed pipe fails with EPIPE and is reported where it matters
// (a snapshot, a record frame), and the run's own messages are lost without harm.
void ignore_broken_pipes();

// SIGTERM, SIGINT and SIGHUP become one key press to the program (clock_request_stop), and a run
// that has not ended a moment later is ended by the host (watchdog.h); a second one, once the
// first is 300 ms old, ends the program at once, as it would have without this (sooner, it is
// the same request sent twice). One the run was started to ignore stays ignored.
void catch_stop_signals();

}  // namespace host
