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
    bool view_given = false;    // view was asked for (--view): it holds over the remembered one
    std::string snapshot_view;  // empty: no picture of the view
    Anaglyph anaglyph = Anaglyph::dubois;
    bool framing = true;  // the views may frame the model at start-up (--framing auto)
    // Where a window run keeps the view and pair size last chosen in the window
    // (window_state.h); empty: nothing is remembered or kept.
    std::string window_state;
    // The run's end as the program registered it with atexit (it calls finish). Registered
    // again once the window module is loaded: the module's own objects are destroyed at exit
    // before anything registered earlier runs, and the end may still show the window.
    void (*at_exit)() = nullptr;
};

// Prepares the host. A window run connects to the display only when the program starts graphics
// or first waits for the user (host.cpp). The script moves to the clock. False with a one-line
// error.
bool start(HostSetup setup, std::string& error);

// The pair's size the window starts with: the one remembered, or 1.
[[nodiscard]] double remembered_pair_zoom();

// The person chose a view or a pair size in the window (the view now shown and pair_zoom): the
// end of the run keeps both for the next window run.
void window_chosen(double pair_zoom);

// The end of the run: the final frame of a record, the snapshot, the window's state when the
// person chose one, then the window and sound close. False with error when a picture could not be
// written. Runs once; later calls do nothing.
[[nodiscard]] bool finish(std::string& error);

}  // namespace host
