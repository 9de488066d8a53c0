// Command-line parsing: the shared options are taken here, the rest goes to the program.
#include "platform/host/options.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace host {
namespace {

bool listed(const char* const* list, const std::string& name) {
    for (; list && *list; ++list)
        if (name == *list) return true;
    return false;
}

// "option 'NAME' takes a, b, c or d, not 'VALUE'": every one of a choice's count values by its
// name, in order.
template <typename Choice>
std::string takes_only(const std::string& option, int count, const char* (*name)(Choice),
                       const std::string& value) {
    std::string text = "option '" + option + "' takes ";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += i + 1 == count ? " or " : ", ";
        text += name(static_cast<Choice>(i));
    }
    return text + ", not '" + value + "'";
}

}  // namespace

bool parse_options(int argc, char** argv, const ProgramInfo& program, HostOptions& out,
                   std::string& error) {
    HostOptions options;
    // Each option with a value is given once: of two, one would be dropped without a word.
    std::vector<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // "--" ends the options: everything after it is the program's, a name that starts with
        // "--" too. The program is told where its options end as well.
        if (arg == "--") {
            for (; i < argc; ++i) options.program_args.emplace_back(argv[i]);
            break;
        }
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
            program.stereo_views &&
            (name == "--view" || name == "--snapshot-view" || name == "--record-view" ||
             name == "--glasses" || name == "--anaglyph" || name == "--framing");
        const bool shared_value =
            name == "--input" || name == "--snapshot" || name == "--record" || view_option;
        const bool view_flag = program.stereo_views && name == "--swap-eyes";
        const bool shared_flag =
            name == "--headless" || name == "--help" || name == "--version" || view_flag;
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
            else if (name == "--swap-eyes")
                options.swap_eyes = true;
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
        if (std::find(given.begin(), given.end(), name) != given.end()) {
            error = "option '" + name + "' is given more than once";
            return false;
        }
        given.push_back(name);
        if (name == "--input")
            options.input = value;
        else if (name == "--snapshot")
            options.snapshot = value;
        else if (name == "--record")
            options.record = value;
        else if (name == "--snapshot-view")
            options.snapshot_view = value;
        else if (name == "--record-view")
            options.record_view = value;
        else if (name == "--glasses") {
            if (!parse_glasses(value, options.glasses)) {
                error = takes_only(name, kGlassesCount, glasses_name, value);
                return false;
            }
        } else if (name == "--view") {
            options.view_given = true;
            if (!parse_view(value, options.view)) {
                error = takes_only(name, kViewCount, view_name, value);
                return false;
            }
        } else if (name == "--anaglyph") {
            if (!parse_anaglyph(value, options.anaglyph)) {
                error = takes_only(name, kAnaglyphCount, anaglyph_name, value);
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
            "                             default), parallel, cross, anaglyph (coloured\n"
            "                             glasses), left, right; for 3D televisions sbs-half,\n"
            "                             over-under-half; over-under; for passive monitors\n"
            "                             rows, columns, checkerboard; or wiggle (the eyes in\n"
            "                             turn); the mouse wheel changes it\n"
            "  --swap-eyes                exchange the eyes' pictures in every view but screen\n"
            "  --glasses GLASSES          the anaglyph's glasses, left eye's filter first:\n"
            "                             red-cyan (the default), green-magenta, amber-blue\n"
            "  --snapshot-view FILE       at the end, write the picture of the current view:\n"
            "                             FILE.png or FILE.jpg; FILE.mpo or FILE.jps, the two\n"
            "                             eyes' pictures for 3D photo viewers; FILE.gif or\n"
            "                             FILE.apng, wiggle as an animation\n"
            "  --record-view DIR          write DIR/view-00001.png ... of the current view for\n"
            "                             every page flip and the end\n"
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
