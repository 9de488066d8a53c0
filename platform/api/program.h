// The start of both programs: the real main() parses the options every program shares, sets up
// the host (window or headless), then calls the program's own dos_main with the rest.
#pragma once

#include <string>
#include <vector>

struct ProgramInfo {
    const char* name;          // "stereon": the window title and the name in messages
    const char* usage;         // "stereon [OPTIONS] [MODEL]"
    const char* summary;       // one line: what the program does
    const char* options_help;  // the program's own options, one per line, for --help
    const char* const*
        value_options;  // the program's own options that take a value; null-terminated
    const char* const* flag_options;  // the program's own options without a value; null-terminated
    // A program that ignores the arguments it does not know once it has its first one (pictor):
    // an unknown --word after that is passed on to it, with a note on standard error.
    bool ignores_unknown_later = false;
    bool stereo_views = false;  // takes --view and --snapshot-view: it tells a stereo layout
    // The files a run reads, so that no output of the run is written over one: the program's
    // first positional argument (default_input without one) with each of input_endings added.
    const char* default_input = nullptr;
    const char* const* input_endings = nullptr;  // null-terminated; "" for the name as given
    // The files a run may read that its arguments do not name (stereon's settings file, the data
    // folder's default model), for the same check; null for none.
    std::vector<std::string> (*other_inputs)() = nullptr;
    // The status the program ends with when a key ends it; a run the host has to end after a
    // request to stop (a signal) that the program did not answer in time ends with it too.
    int stop_status = 0;
};

// Defined by each program. dos_main receives argv[0], then the program's own options and its
// positional arguments in the order given; the shared options (--headless, --input,
// --snapshot, --record) are taken out. A value option always arrives as two words ("--mode"
// "faces", also when given as "--mode=faces") and is known to have a value.
extern const ProgramInfo program_info;
int dos_main(int argc, char** argv);

// The folder of the files shipped with the programs (the settings, the models, the pictures),
// with a trailing slash: <prefix>/share/stereon/ for an installed program, the source tree's
// models/ for one in its build tree. Empty when the program's own file cannot be found.
const char* program_data_folder();
