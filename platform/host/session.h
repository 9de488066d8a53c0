// Setting the host up for one run of a program, and finishing the run.
#pragma once

#include <string>

#include "platform/host/script.h"
#include "platform/host/views.h"

namespace host {

struct HostSetup {
    std::string program_name;  // window title and the name in messages
    bool headless = false;
    Script script;              // empty: no input script
    std::string snapshot;       // empty: no snapshot
    std::string record;         // empty: no record
    View view = View::screen;   // the view the window starts in
    std::string snapshot_view;  // empty: no picture of the view
    Anaglyph anaglyph = Anaglyph::dubois;
    bool framing = true;  // the views may frame the model at start-up (--framing auto)
};

// Prepares the host. A window run connects to the display only when the program starts graphics
// or first waits for the user (host.cpp). The script moves to the clock. False with a one-line
// error.
bool start(HostSetup setup, std::string& error);

// The end of the run: the final frame of a record, the snapshot, then the window and sound
// close. False with error when a picture could not be written. Runs once; later calls do
// nothing.
[[nodiscard]] bool finish(std::string& error);

}  // namespace host
