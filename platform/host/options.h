// The command-line options every program shares, and the pass-through of the program's own.
#pragma once

#include <string>
#include <vector>

#include "platform/api/program.h"
#include "platform/host/views.h"

namespace host {

struct HostOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string input;                     // --input FILE, empty: none
    std::string snapshot;                  // --snapshot FILE.png
    std::string record;                    // --record DIR
    View view = View::screen;              // --view NAME
    bool view_given = false;               // --view was given: it holds over a remembered view
    std::string snapshot_view;             // --snapshot-view FILE.png
    Anaglyph anaglyph = Anaglyph::dubois;  // --anaglyph METHOD
    bool framing = true;                   // --framing auto (true) or as-drawn
    // What the program's dos_main receives after argv[0]: its own options, each with its value
    // as the next word ("--mode=faces" arrives as "--mode" "faces"), and its positional
    // arguments, in the order given.
    std::vector<std::string> program_args;
};

// Parses argv. False with error set to a one-line complaint for an unknown option or a missing
// value; the caller adds the usage line.
[[nodiscard]] bool parse_options(int argc, char** argv, const ProgramInfo& program,
                                 HostOptions& out, std::string& error);

// The text of --help.
[[nodiscard]] std::string help_text(const ProgramInfo& program);

}  // namespace host
