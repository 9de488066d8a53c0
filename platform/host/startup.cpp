// The real main() of every program: the shared options, the host, then the program's dos_main.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/program.h"
#include "platform/host/options.h"
#include "platform/host/output_file.h"
#include "platform/host/run_files.h"
#include "platform/host/run_messages.h"
#include "platform/host/script.h"
#include "platform/host/session.h"
#include "platform/host/signals.h"
#include "platform/host/snapshot.h"
#include "platform/host/terminal.h"
#include "platform/host/watchdog.h"
#include "platform/host/window_state.h"

#ifndef STEREON_VERSION
#define STEREON_VERSION "unknown"
#endif

namespace {

[[noreturn]] void fail(const std::string& message, bool with_usage) {
    std::fprintf(stderr, "%s: %s\n", program_info.name, message.c_str());
    if (with_usage)
        std::fprintf(stderr, "usage: %s\n(%s --help lists the options)\n", program_info.usage,
                     program_info.name);
    std::exit(2);
}

// Runs at every end of the program, whether dos_main returns or the program exits on its own.
void finish_run() {
    host::watchdog_run_ending();
    std::fflush(stdout);
    host::end_terminal_line();
    std::string error;
    if (!host::finish(error)) {
        std::fprintf(stderr, "%s: %s\n", program_info.name, error.c_str());
        std::fflush(nullptr);
        // A run whose picture was asked for and not written has failed, whatever the
        // program's own status.
        std::_Exit(2);
    }
}

// The files the run reads: the input script, the program's own (its first positional argument,
// a value option's value aside, with each of its endings) and those its arguments do not name.
std::vector<std::string> run_inputs(const host::HostOptions& options) {
    std::vector<std::string> inputs;
    if (!options.input.empty()) inputs.push_back(options.input);
    const char* base = program_info.default_input;
    const auto& args = options.program_args;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") {
            if (i + 1 < args.size()) base = args[i + 1].c_str();
            break;
        }
        if (args[i].compare(0, 2, "--") == 0) {
            for (const char* const* v = program_info.value_options; v && *v; ++v)
                if (args[i] == *v) ++i;
            continue;
        }
        base = args[i].c_str();
        break;
    }
    for (const char* const* e = program_info.input_endings; base && e && *e; ++e)
        inputs.push_back(std::string(base) + *e);
    if (program_info.other_inputs)
        for (std::string& name : program_info.other_inputs()) inputs.push_back(std::move(name));
    return inputs;
}

// Every output the run writes; a new kind of output is one line here.
std::vector<host::RunOutput> run_outputs(const host::HostOptions& options) {
    return {
        {options.snapshot},
        {options.snapshot_view},
        {options.record, host::kRecordFramePrefix, host::kFrameSuffix},
        {options.record_view, host::kViewFramePrefix, host::kFrameSuffix},
    };
}

// An output written over one of the run's inputs would destroy it, whatever the names say:
// refused before anything is written, and each frame again before it is written. The window's
// state is only kept, never asked for: where it would be one of the run's files, it is neither
// read nor written.
void refuse_outputs_over_inputs(const host::HostOptions& options, std::string& window_state) {
    const std::vector<std::string> inputs = run_inputs(options);
    const std::vector<host::RunOutput> outputs = run_outputs(options);
    for (const std::string& file : inputs)
        if (!window_state.empty() && host::same_file(window_state, file)) window_state.clear();
    for (const host::RunOutput& output : outputs)
        if (!window_state.empty() && host::same_file(window_state, output.path))
            window_state.clear();
    host::note_run_inputs(inputs);
    std::string error;
    if (!host::check_run_outputs(outputs, error)) fail(error, false);
}

}  // namespace

int main(int argc, char** argv) {
    host::ignore_broken_pipes();
    host::watch_terminal_output();
    host::HostOptions options;
    std::string error;
    if (!host::parse_options(argc, argv, program_info, options, error)) fail(error, true);
    if (options.help) {
        std::fputs(host::help_text(program_info).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", program_info.name, STEREON_VERSION);
        return 0;
    }

    host::HostSetup setup;
    setup.program_name = program_info.name;
    setup.headless = options.headless;
    setup.snapshot = options.snapshot;
    setup.record = options.record;
    setup.view = options.view;
    setup.view_given = options.view_given;
    // Only a window remembers, and only a program with views has anything to remember.
    if (!options.headless && program_info.stereo_views)
        setup.window_state = host::window_state_path();
    setup.snapshot_view = options.snapshot_view;
    setup.stop_status = program_info.stop_status;
    setup.record_view = options.record_view;
    setup.swap_eyes = options.swap_eyes;
    setup.glasses = options.glasses;
    setup.anaglyph = options.anaglyph;
    setup.framing = options.framing;
    setup.at_exit = finish_run;
    // Read before the stop signals are caught: a stop while it is read (a FIFO nobody writes to)
    // ends the program as the signal does, before anything is drawn or written.
    if (!options.input.empty() && !host::load_script(options.input, setup.script, error))
        fail(error, false);
    // Before any output is tried or a record folder made.
    refuse_outputs_over_inputs(options, setup.window_state);
    // Each output asked for can be written: its file, or its record's folder (made when missing).
    for (const host::RunOutput& output : run_outputs(options)) {
        if (output.path.empty()) continue;
        const bool ready = output.folder() ? host::check_record_dir(output.path, error)
                                           : host::check_snapshot_path(output.path, error);
        if (!ready) fail(error, false);
    }
    if (!host::start(std::move(setup), error)) fail(error, false);
    host::start_watchdog(program_info.name, program_info.stop_status);
    host::catch_stop_signals();
    // Without a terminal, the window shows the run's last message (run_messages.h).
    if (!options.headless && host::run_has_no_terminal()) host::keep_run_messages();
    std::atexit(finish_run);

    std::vector<char*> args;
    args.push_back(argv[0]);
    for (std::string& a : options.program_args) args.push_back(a.data());
    args.push_back(nullptr);
    // Ended through exit, as when the program ends on its own: a web page's host, which has no
    // process to end, learns of every end the same way.
    std::exit(dos_main(static_cast<int>(args.size()) - 1, args.data()));
}
