// Command-line parsing: the shared options are taken here, the rest goes to the program.
#include "platform/host/options.h"

#include <cstdio>
#include <cstring>

namespace host {
namespace {

bool listed(const char* const* list, const std::string& name) {
    for (; list && *list; ++list)
        if (name == *list) return true;
    return false;
}

}  // namespace

bool parse_options(int argc, char** argv, const ProgramInfo& program, HostOptions& out,
                   std::string& error) {
    HostOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The short forms of --help and --version, the one-letter options every tool takes.
        if (arg == "-h" || arg == "-V") {
            (arg == "-h" ? options.help : options.version) = true;
            continue;
        }
        // Everything else that does not start with "--" is the program's: a model name,
        // pictor's base name and its o and b.
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            options.program_args.push_back(arg);
            continue;
        }
        std::string name = arg;
        std::string value;
        bool has_value = false;
        if (std::size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            has_value = true;
        }
        // The views of a stereo pair are options only of a program that draws one.
        const bool view_option =
            program.stereo_views && (name == "--view" || name == "--snapshot-view" ||
                                     name == "--anaglyph" || name == "--framing");
        const bool shared_value =
            name == "--input" || name == "--snapshot" || name == "--record" || view_option;
        const bool shared_flag = name == "--headless" || name == "--help" || name == "--version";
        const bool own_value = listed(program.value_options, name);
        const bool own_flag = listed(program.flag_options, name);
        if (shared_flag || own_flag) {
            if (has_value) {
                error = "option '" + name + "' takes no value";
                return false;
            }
            if (name == "--headless")
                options.headless = true;
            else if (name == "--help")
                options.help = true;
            else if (name == "--version")
                options.version = true;
            else
                options.program_args.push_back(name);
            continue;
        }
        if (!shared_value && !own_value) {
            if (program.ignores_unknown_later && !options.program_args.empty()) {
                std::fprintf(stderr, "%s: ignoring the unknown option '%s'\n", program.name,
                             name.c_str());
                options.program_args.push_back(arg);
                continue;
            }
            error = "unknown option '" + name + "'";
            return false;
        }
        if (!has_value) {
            if (i + 1 >= argc) {
                error = "option '" + name + "' needs a value";
                return false;
            }
            value = argv[++i];
        }
        if (value.empty()) {
            error = "option '" + name + "' needs a value";
            return false;
        }
        if (name == "--input")
            options.input = value;
        else if (name == "--snapshot")
            options.snapshot = value;
        else if (name == "--record")
            options.record = value;
        else if (name == "--snapshot-view")
            options.snapshot_view = value;
        else if (name == "--view") {
            options.view_given = true;
            if (!parse_view(value, options.view)) {
                error = "option '--view' takes " + listed_view_names() + ", not '" + value + "'";
                return false;
            }
        } else if (name == "--anaglyph") {
            if (!parse_anaglyph(value, options.anaglyph)) {
                // The methods' names as the table lists them: "a, b, c or d".
                std::string names;
                for (int m = 0; m < kAnaglyphCount; ++m)
                    names += std::string(m == 0                    ? ""
                                         : m == kAnaglyphCount - 1 ? " or "
                                                                   : ", ") +
                             anaglyph_name(static_cast<Anaglyph>(m));
                error = "option '--anaglyph' takes " + names + ", not '" + value + "'";
                return false;
            }
        } else if (name == "--framing") {
            if (value != "auto" && value != "as-drawn") {
                error = "option '--framing' takes auto or as-drawn, not '" + value + "'";
                return false;
            }
            options.framing = value == "auto";
        } else {
            options.program_args.push_back(name);
            options.program_args.push_back(value);
        }
    }
    out = std::move(options);
    return true;
}

std::string help_text(const ProgramInfo& program) {
    std::string text = std::string("usage: ") + program.usage + "\n" + program.summary + "\n\n";
    std::string own = program.options_help ? program.options_help : "";
    if (program.stereo_views)
        own +=
            "  --view VIEW                how the window shows the pair: screen (as drawn, the\n"
            "                             default), parallel, cross, anaglyph (red left, cyan\n"
            "                             right), left or right; the mouse wheel changes it\n"
            "  --snapshot-view FILE.png   at the end, write the picture of the current view\n"
            "  --anaglyph METHOD          the anaglyph's colours: dubois (the default: colours\n"
            "                             kept apart, little ghosting), half-colour, grey or\n"
            "                             pure (each eye's brightest component)\n"
            "  --framing auto|as-drawn    in every view but the screen, the model starts whole\n"
            "                             and centred with a comfortable eye separation (auto,\n"
            "                             the default), or as the screen draws it (as-drawn)\n";
    if (!own.empty()) text += std::string("Options of ") + program.name + ":\n" + own + "\n";
    text +=
        "Options of every program:\n"
        "  --headless           no window and no sound; a virtual clock, ends by itself\n"
        "  --input FILE         replay the input script FILE (see the README)\n"
        "  --snapshot FILE.png  at the end, write the screen as last shown in graphics mode\n"
        "  --record DIR         write DIR/frame-00001.png ... for every page flip and the end\n"
        "  -h, --help           show this help and end\n"
        "  -V, --version        show the version and end\n";
    return text;
}

}  // namespace host
