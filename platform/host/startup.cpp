// The real main() of every program: the shared options, the host, then the program's dos_main.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/api/program.h"
#include "platform/host/options.h"
#include "platform/host/script.h"
#include "platform/host/session.h"
#include "platform/host/snapshot.h"
#include "platform/host/terminal.h"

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

}  // namespace

int main(int argc, char** argv) {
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
    setup.snapshot_view = options.snapshot_view;
    if (!options.input.empty() && !host::load_script(options.input, setup.script, error))
        fail(error, false);
    if (!setup.snapshot.empty() && !host::check_snapshot_path(setup.snapshot, error))
        fail(error, false);
    if (!setup.snapshot_view.empty() && !host::check_snapshot_path(setup.snapshot_view, error))
        fail(error, false);
    if (!setup.record.empty() && !host::check_record_dir(setup.record, error)) fail(error, false);
    if (!host::start(setup, error)) fail(error, false);
    std::atexit(finish_run);

    std::vector<char*> args;
    args.push_back(argv[0]);
    for (std::string& a : options.program_args) args.push_back(a.data());
    args.push_back(nullptr);
    // Ended through exit, as when the program ends on its own: a web page's host, which has no
    // process to end, learns of every end the same way.
    std::exit(dos_main(static_cast<int>(args.size()) - 1, args.data()));
}
