// Ends a run that does not end when it must: one asked to stop (a signal) that is still running a
// moment later, whatever it is doing or blocked on, and one whose display stopped answering.
#pragma once

#include <string>

namespace host {

// Starts the watch (a thread of its own) for the run of program; stop_status is the status a run
// ends with when a key ends it, which a run the host ends after a stop gets too.
void start_watchdog(const std::string& program, int stop_status);

// A stop was asked for (from a signal handler: safe there). The run ends as a key would end it;
// if it has not ended after a moment, the host ends it at its next call (stop_overdue), and if
// it makes none (blocked on a FIFO, a full pipe), the watch ends it: the record's last frame and
// the snapshot written where they can be, then the stop status.
void watchdog_stop_asked();
// True once a stopped run is overdue: the host ends it now, as a key would.
[[nodiscard]] bool stop_overdue();

// Around every call into the display: one that lasts longer than a few seconds (a display that
// accepts the connection but never answers, a stopped server) ends the run with one line and
// status 2, the pictures written where they can be. Called on the run's own thread; nested calls
// are timed as one.
void display_call_begins();
void display_call_ends();

// The run's end has begun (its atexit work): the watch no longer ends it as a stopped run, only
// as one blocked for good. Returns only when the program's own end may go on; once the watch has
// taken the run over, the program's thread waits here for the end the watch makes.
void watchdog_run_ending();

// The end of the run has written its pictures; only the front-end is left to close.
void watchdog_pictures_written();

// Around the writing of each picture: one the run could not finish when the watch ended it is
// named, and the run fails.
void picture_begins(const std::string& path);
void picture_ends();
// The two around one picture's writing, however it ends.
struct PictureWriting {
    explicit PictureWriting(const std::string& path) { picture_begins(path); }
    ~PictureWriting() { picture_ends(); }
    PictureWriting(const PictureWriting&) = delete;
    PictureWriting& operator=(const PictureWriting&) = delete;
};

// For the host's own end of a run taken over by the watch: true on the thread that does it, so
// that the front-end, whose thread is stuck or parked, is left alone.
[[nodiscard]] bool watchdog_ending_run();

}  // namespace host
