// stereon's entry point: the command line, then start-up in its fixed order and the main loop.
#include <cstdio>
#include <cstring>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "platform/api/program.h"
#include "viewer/edclip/edclip.h"
#include "viewer/edclip/stereo_layout.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/input/3dmouse.h"
#include "viewer/input/mouse.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

static const char* const kValueOptions[] = {"--mode", "--device", "--eye-separation", nullptr};
static const char* const kFlagOptions[] = {nullptr};
static const char* const kModelFile[] = {"", nullptr};

const ProgramInfo program_info = {
    "stereon",
    "stereon [OPTIONS] [MODEL]",
    "Interactive stereoscopic viewer of polygon models.",
    "  --mode points|edges|faces  draw mode (default edges)\n"
    "  --device mouse|6dof        input device (default mouse)\n"
    "  --eye-separation UNITS     distance between the eyes, 0 to 20 (default 6.2)\n",
    kValueOptions,
    kFlagOptions,
    "shuttle.sim",
    kModelFile,
};

namespace {

[[noreturn]] void UsageError(const char* what, const char* value) {
    std::fprintf(stderr, "stereon: %s%s%s\nusage: %s\n", what, value != nullptr ? ": " : "",
                 value != nullptr ? value : "", program_info.usage);
    dos_exit(2);
}

// A value option comes either as "--mode points" or as "--mode=points".
const char* OptionValue(const char* option, int argc, char** argv, int& i) {
    const std::size_t length = std::strlen(option);
    if (std::strncmp(argv[i], option, length) != 0) return nullptr;
    if (argv[i][length] == '=') return argv[i] + length + 1;
    if (argv[i][length] != '\0') return nullptr;
    if (i + 1 >= argc) UsageError("missing value for", option);
    return argv[++i];
}

// The program's own options: the draw mode, the input device and the model file.
const char* ParseCommandLine(int argc, char** argv, std::int16_t& mode, std::int16_t& device) {
    const char* model = "shuttle.sim";
    bool model_given = false;
    for (int i = 1; i < argc; ++i) {
        if (const char* value = OptionValue("--mode", argc, argv, i)) {
            if (std::strcmp(value, "points") == 0)
                mode = 0;
            else if (std::strcmp(value, "edges") == 0)
                mode = 1;
            else if (std::strcmp(value, "faces") == 0)
                mode = 2;
            else
                UsageError("--mode takes points, edges or faces, not", value);
        } else if (const char* value = OptionValue("--device", argc, argv, i)) {
            if (std::strcmp(value, "mouse") == 0)
                device = 0;
            else if (std::strcmp(value, "6dof") == 0)
                device = 1;
            else
                UsageError("--device takes mouse or 6dof, not", value);
        } else if (const char* value = OptionValue("--eye-separation", argc, argv, i)) {
            if (!SetEyeSeparation(value))
                UsageError("--eye-separation takes a number from 0 to 20, not", value);
        } else if (std::strncmp(argv[i], "--", 2) == 0 && argv[i][2] != '\0') {
            UsageError("unknown option", argv[i]);
        } else if (model_given) {
            UsageError("only one model file can be shown; also given", argv[i]);
        } else {
            model = argv[i];
            model_given = true;
        }
    }
    return model;
}

}  // namespace

int dos_main(int argc, char** argv) {
    std::int16_t mode = 1;
    std::int16_t device = Mouse;
    // The model defaults to "shuttle.sim"; the same name serves the ratio reading and the load.
    const char* ModelName = ParseCommandLine(argc, argv, mode, device);
    Mouse = device;

    StartUp(mode);
    LoadModel(ModelName);

    for (;;) {
        Driver6D();
        HandleKeyPress();
    }
}
