// The start of both programs: the real main() parses the options every program shares, sets up
// the host (window or headless), then calls the program's own dos_main with the rest.
#pragma once

struct ProgramInfo {
    const char* name;          // "stereon": the window title and the name in messages
    const char* usage;         // "stereon [OPTIONS] [MODEL]"
    const char* summary;       // one line: what the program does
    const char* options_help;  // the program's own options, one per line, for --help
    const char* const*
        value_options;  // the program's own options that take a value; null-terminated
    const char* const* flag_options;  // the program's own options without a value; null-terminated
    // The files a run reads, so that no output of the run is written over one: the program's
    // first positional argument (default_input without one) with each of input_endings added.
    const char* default_input;         // nullptr: none
    const char* const* input_endings;  // null-terminated; "" for the name as given
};

// Defined by each program. dos_main receives argv[0], then the program's own options and its
// positional arguments in the order given; the shared options (--headless, --input,
// --snapshot, --record) are taken out. A value option always arrives as two words ("--mode"
// "faces", also when given as "--mode=faces") and is known to have a value.
extern const ProgramInfo program_info;
int dos_main(int argc, char** argv);
