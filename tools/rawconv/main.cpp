// rawconv: turns a PNG picture into pictor's <name>.raw and <name>.clt, and those back into a PNG.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/host/output_file.h"
#include "tools/rawconv/placement.h"
#include "tools/rawconv/png_io.h"
#include "tools/rawconv/quantise.h"
#include "tools/rawconv/raw_files.h"

#ifndef STEREON_VERSION
// Runs the rawconv command line: main() looks at the first argument and passes the rest to ToRaw
// or ToPng. Both check their arguments, refuse an output that is also an input, and only then
// read, convert and write, stopping at the first failure. The exit code is 0 for success, 1 for a
// failed conversion and 2 for a wrong command line or a refused output. STEREON_VERSION falls back
// to "unknown" when the build does not define it.
#define STEREON_VERSION "unknown"
#endif

namespace {

constexpr char kUsage[] =
    "usage: rawconv to-raw [--place fit|fill|stretch|crop] [--dither] INPUT.png NAME\n"
    "       rawconv to-png NAME OUTPUT.png\n";

constexpr char kHelp[] =
    "Converts pictures for pictor.\n"
    "\n"
    "to-raw   reads any PNG, lays it onto the 640x480 screen, reduces it to 256 colours and\n"
    "         writes NAME.raw (640x480 colour indices) and NAME.clt (256 red, green, blue bytes).\n"
    "         --place fit      scale, keeping the shape, to fit; black bands fill the rest "
    "(default)\n"
    "         --place fill     scale, keeping the shape, to cover the screen; the overhang is cut\n"
    "         --place stretch  scale to exactly 640x480\n"
    "         --place crop     no scaling: centred, cut or padded with black\n"
    "         --dither         spread each pixel's colour error onto its neighbours\n"
    "to-png   reads NAME.raw and NAME.clt and writes the image as a 640x480 RGB PNG.\n"
    "\n"
    "-h, --help      this text\n"
    "-V, --version   the version\n"
    "\n"
    "Nothing is written when anything fails. pictor does not show the file's first row and\n"
    "leaves the screen's last row in colour 0, the darkest colour of the table rawconv makes.\n";

// Returns the exit code as well as printing, so that a caller can end with "return Usage(...)".
int Usage(const char* problem) {
    std::fprintf(stderr, "rawconv: %s\n%s", problem, kUsage);
    return 2;
}

// An output that is one of the inputs, whatever the names, would destroy it: it is refused
// before anything is read or written.
bool OverAnInput(const std::string& output, std::initializer_list<std::string> inputs) {
    for (const std::string& input : inputs) {
        if (host::same_file(output, input)) {
            std::fprintf(stderr, "rawconv: %s: is the input %s; nothing written\n", output.c_str(),
                         input.c_str());
            return true;
        }
    }
    return false;
}

int Failed(const std::string& error) {
    std::fprintf(stderr, "rawconv: %s\n", error.c_str());
    return 1;
}

// argv starts after the command word, so index 0 is already an option or an operand. Options may
// stand before, between or after the two operands.
int ToRaw(int argc, char** argv) {
    rawconv::Placement placement = rawconv::Placement::fit;
    bool dither = false;
    const char* operands[2] = {nullptr, nullptr};
    int count = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--place") {
            if (i + 1 >= argc) {
                return Usage("--place needs fit, fill, stretch or crop");
            }
            // ++i consumes the value, so it is not taken for an operand on the next round. When
            // --place is repeated, the last one wins.
            if (!rawconv::PlacementNamed(argv[++i], placement)) {
                return Usage((std::string("unknown placement '") + argv[i] + "'").c_str());
            }
        } else if (arg == "--dither") {
            dither = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short to be an option and counts as an operand. There is no "--"
            // marker, so a file name that starts with a dash has to be given with a path, such as
            // ./-x.png.
            return Usage((std::string("unknown option '") + argv[i] + "'").c_str());
        } else if (count < 2) {
            operands[count++] = argv[i];
        } else {
            return Usage("too many arguments");
        }
    }
    if (count != 2) {
        return Usage("to-raw needs INPUT.png and NAME");
    }
    const std::string name = operands[1];
    // Both outputs are compared with the input: "to-raw photo.raw photo" would otherwise write
    // photo.raw over the picture it had just read.
    if (OverAnInput(name + ".raw", {operands[0]}) || OverAnInput(name + ".clt", {operands[0]})) {
        return 2;
    }
    std::string error;
    rawconv::RgbImage picture;
    if (!rawconv::ReadPng(operands[0], picture, error)) {
        return Failed(error);
    }
    // Placement comes before the colour reduction, so the table is made from the pixels that reach
    // the screen: black bands count, cut-off parts do not.
    const rawconv::IndexedImage image =
        rawconv::Quantise(rawconv::PlaceOnScreen(picture, placement), dither);
    // The two files go into one call because the indices are meaningless without the table that
    // belongs to them.
    if (!rawconv::WriteAllOrNothing({{name + ".raw", rawconv::RawBytes(image)},
                                     {name + ".clt", rawconv::TableBytes(image)}},
                                    error)) {
        return Failed(error);
    }
    return 0;
}

int ToPng(int argc, char** argv) {
    for (int i = 0; i < argc; ++i) {
        // to-png has no options, so a leading dash is refused before the operands are counted. An
        // empty argument is harmless here, as its first character is the terminator.
        if (argv[i][0] == '-' && argv[i][1] != '\0') {
            return Usage((std::string("unknown option '") + argv[i] + "'").c_str());
        }
    }
    if (argc != 2) {
        return Usage("to-png needs NAME and OUTPUT.png");
    }
    const std::string name = argv[0];
    if (OverAnInput(argv[1], {name + ".raw", name + ".clt"})) {
        return 2;
    }
    std::string error;
    rawconv::IndexedImage image;
    std::vector<std::uint8_t> png;
    // The chain stops at the first step that fails and leaves that step's message in error.
    // Writing comes last, so a failed read or encode never touches the output.
    if (!rawconv::ReadRawImage(argv[0], image, error) ||
        !rawconv::EncodePng(rawconv::ToRgb(image), png, error) ||
        !rawconv::WriteAllOrNothing({{argv[1], png}}, error)) {
        return Failed(error);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage("no command");
    }
    const std::string_view command = argv[1];
    // Help and version are recognised only as the first argument; "to-raw --help" ends in ToRaw as
    // an unknown option with code 2.
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        std::fputs("\n", stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (command == "--version" || command == "-V") {
        std::printf("rawconv %s\n", STEREON_VERSION);
        return 0;
    }
    if (command == "to-raw") {
        return ToRaw(argc - 2, argv + 2);
    }
    if (command == "to-png") {
        return ToPng(argc - 2, argv + 2);
    }
    return Usage((std::string("unknown command '") + argv[1] + "'").c_str());
}
