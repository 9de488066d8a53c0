// simconv: converts OBJ, PLY, STL, OFF, glTF and other meshes into a model
// file for stereon.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "convert.h"
#include "platform/host/output_file.h"

#ifndef STEREON_VERSION
#define STEREON_VERSION "unknown"
#endif

namespace {

constexpr const char* kUsage =
    "usage: simconv [--max-points N] [--simplify] [--colour C] [--size S] [--up x|y|z] [--shade] "
    "INPUT OUTPUT.sim";

void PrintHelp() {
    std::printf(
        "%s\n\n"
        "Converts a mesh (OBJ, PLY, STL, OFF, glTF, and whatever else assimp reads) into a\n"
        "stereon model file. Identical points are joined, faces of more than six corners\n"
        "split, faces without area dropped; every edge of a face or line is written once;\n"
        "colours become the nearest of the screen's 15 drawing colours; the model is\n"
        "centred and scaled. A model too large for stereon's store is refused, unless\n"
        "it is simplified by merging nearby points:\n\n"
        "  --max-points N  merge points until at most N remain\n"
        "  --simplify      merge points just enough for the model to fit stereon's store\n"
        "  --colour C      colour 1..15 for faces the file gives no colour (default 15, white)\n"
        "  --size S        largest extent of the written model, 0.006 <= S < 2048 (default 12)\n"
        "  --up x|y|z      the file's up axis, shown upward (default y; its front,\n"
        "                  +z for y, -y for z, +y for x, faces the viewer)\n"
        "  --shade         shade faces the file gives no colour white, grey or dark grey\n"
        "                  by the way they face, so that their shape shows when filled\n"
        "  -h, --help      this text\n"
        "  -V, --version   the version\n\n"
        "Nothing is written on failure; the exit status is then 1 (2 for a wrong command line).\n",
        kUsage);
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "simconv: %s\n%s\n", message.c_str(), kUsage);
    return 2;
}

bool ParseLong(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < low || v > high) return false;
    value = v;
    return true;
}

// A decimal number from low (included) up to high (excluded); strtod alone would take "0x10" for
// sixteen, so only the characters of a decimal number are let through to it.
bool ParseDouble(const char* text, double low, double high, double& value) {
    if (text[std::strspn(text, "0123456789.eE+-")] != '\0') return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0' || !(v >= low && v < high)) return false;
    value = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    simconv::Options options;
    std::string files[2];
    int file_count = 0;
    // A value option given twice would keep one of the two without a word; "--" ends the
    // options, so that a file name may start with "-".
    std::vector<std::string> given;
    const auto twice = [&given](const std::string& option) {
        if (std::find(given.begin(), given.end(), option) != given.end()) return true;
        given.push_back(option);
        return false;
    };
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (options_ended || arg == "-" || arg.empty() || arg[0] != '-') {
            if (file_count == 2) return UsageError("too many arguments");
            files[file_count++] = arg;
        } else if (arg == "--") {
            options_ended = true;
        } else if ((arg == "--max-points" || arg == "--colour" || arg == "--color" ||
                    arg == "--size" || arg == "--up") &&
                   twice(arg == "--color" ? "--colour" : arg)) {
            return UsageError("option '" + arg + "' is given more than once");
        } else if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--version" || arg == "-V") {
            std::printf("simconv %s\n", STEREON_VERSION);
            return 0;
        } else if (arg == "--shade") {
            options.shade = true;
        } else if (arg == "--simplify") {
            options.simplify_to_fit = true;
        } else if (arg == "--max-points") {
            if (!has_value || !ParseLong(argv[++i], 1, 32767, options.max_points)) {
                return UsageError("--max-points needs a number from 1 to 32767");
            }
        } else if (arg == "--colour" || arg == "--color") {
            long colour = 0;
            if (!has_value || !ParseLong(argv[++i], 1, 15, colour))
                return UsageError(arg + " needs a colour from 1 to 15");
            options.colour = static_cast<int>(colour);
        } else if (arg == "--size") {
            // The viewer cannot fit a model of 12/2048 or less across; the written numbers have
            // five decimals, so the least size keeps clear of that after their rounding.
            if (!has_value || !ParseDouble(argv[++i], 0.006, 2048.0, options.size)) {
                return UsageError("--size needs a number from 0.006 up to 2048");
            }
        } else if (arg == "--up") {
            const std::string axis = has_value ? argv[++i] : "";
            if (axis != "x" && axis != "y" && axis != "z")
                return UsageError("--up needs x, y or z");
            options.up = axis[0];
        } else {
            return UsageError("unknown option " + arg);
        }
    }
    if (file_count != 2) return UsageError("needs an input file and an output file");
    options.input = files[0];
    options.output = files[1];
    // Whatever the names, an output that is the input would destroy it.
    if (host::same_file(options.input, options.output)) {
        std::fprintf(stderr, "simconv: %s: is the input file; nothing written\n",
                     options.output.c_str());
        return 2;
    }

    simconv::Report report;
    std::string error;
    if (!simconv::Convert(options, report, error)) {
        std::fprintf(stderr, "simconv: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", simconv::Summary(options, report).c_str());
    return 0;
}
