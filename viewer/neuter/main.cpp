// stereon's entry point: the command line, then start-up in its fixed order and the main loop.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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

static const char* const kValueOptions[] = {"--mode", "--device", "--eye-separation",
                                            "--convergence", nullptr};
static const char* const kFlagOptions[] = {nullptr};
static const char* const kModelFile[] = {"", nullptr};
// The model shown when none is named.
static const char* const kDefaultModel = "shuttle.sim";

// The settings file in use and the data folder's default model.
static std::vector<std::string> OtherInputs() {
    std::vector<std::string> inputs = SettingsFileNames();
    inputs.push_back(std::string(program_data_folder()) + kDefaultModel);
    return inputs;
}

const ProgramInfo program_info = {
    .name = "stereon",
    .usage = "stereon [OPTIONS] [MODEL]",
    .summary = "Interactive stereoscopic viewer of polygon models.",
    .options_help =
        "  --mode points|edges|faces  draw mode (default edges)\n"
        "  --device mouse|6dof        input device (default mouse)\n"
        "  --eye-separation UNITS|auto\n"
        "                             distance between the eyes, 0 to 20; auto: chosen from the\n"
        "                             model for a comfortable depth (the default in every view\n"
        "                             but the screen, where it is 6.2)\n"
        "  --convergence UNITS|infinity\n"
        "                             distance from the eyes, 1 to 2000, at which the views show\n"
        "                             no parallax (default: the fitted model's centre, 32)\n",
    .value_options = kValueOptions,
    .flag_options = kFlagOptions,
    .stereo_views = true,
    // The model file, which no snapshot may be written over.
    .default_input = kDefaultModel,
    .input_endings = kModelFile,
    // The settings file in use and the data folder's default model, which no snapshot may be
    // written over either.
    .other_inputs = OtherInputs,
    // A key ends the main loop through cab, with 1.
    .stop_status = 1,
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

// The default model: "shuttle.sim" in the current folder, as always; when there is none there,
// the one shipped in the program's data folder, so that stereon shows its model wherever it is
// started. A shuttle.sim of the user's that cannot be read is still the one opened (and
// refused), never passed over for the shipped one.
std::string DefaultModel() {
    std::error_code ec;
    if (std::filesystem::exists(kDefaultModel, ec) || ec) return kDefaultModel;
    const std::string shipped = std::string(program_data_folder()) + kDefaultModel;
    return std::filesystem::exists(shipped, ec) ? shipped : kDefaultModel;
}

// The names of the draw modes 0, 1 and 2, and of the input devices 0 and 1.
const char* const kModeNames[] = {"points", "edges", "faces", nullptr};
const char* const kDeviceNames[] = {"mouse", "6dof", nullptr};

// The number of name in names; a name that is none of them is a usage error, which says what
// the option takes.
std::int16_t NumberOf(const char* name, const char* const names[], const char* takes) {
    for (std::int16_t k = 0; names[k] != nullptr; ++k)
        if (std::strcmp(name, names[k]) == 0) return k;
    UsageError(takes, name);
}

// One of the program's own options, at argv[i] (and its value after it).
void ParseOption(int argc, char** argv, int& i, std::int16_t& mode, std::int16_t& device) {
    if (const char* mode_name = OptionValue("--mode", argc, argv, i)) {
        mode = NumberOf(mode_name, kModeNames, "--mode takes points, edges or faces, not");
    } else if (const char* device_name = OptionValue("--device", argc, argv, i)) {
        device = NumberOf(device_name, kDeviceNames, "--device takes mouse or 6dof, not");
    } else if (const char* separation = OptionValue("--eye-separation", argc, argv, i)) {
        if (!SetEyeSeparation(separation))
            UsageError("--eye-separation takes a number from 0 to 20 or auto, not", separation);
    } else if (const char* convergence = OptionValue("--convergence", argc, argv, i)) {
        if (!SetConvergence(convergence))
            UsageError("--convergence takes a number from 1 to 2000 or infinity, not", convergence);
    } else {
        UsageError("unknown option", argv[i]);
    }
}

// The program's own options: the draw mode, the input device and the model file.
std::string ParseCommandLine(int argc, char** argv, std::int16_t& mode, std::int16_t& device) {
    const char* model = nullptr;
    bool model_given = false;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        if (!options_ended && std::strcmp(argv[i], "--") == 0) {
            // The end of the options: a model named "--x.sim" can follow.
            options_ended = true;
        } else if (!options_ended && std::strncmp(argv[i], "--", 2) == 0) {
            ParseOption(argc, argv, i, mode, device);
        } else if (model_given) {
            UsageError("only one model file can be shown; also given", argv[i]);
        } else {
            model = argv[i];
            model_given = true;
        }
    }
    return model_given ? model : DefaultModel();
}

}  // namespace

int dos_main(int argc, char** argv) {
    std::int16_t mode = 1;
    std::int16_t device = Mouse;
    // The model defaults to "shuttle.sim"; the same name serves the ratio reading and the load.
    const std::string ModelName = ParseCommandLine(argc, argv, mode, device);
    Mouse = device;

    StartUp(mode);
    LoadModel(ModelName.c_str());

    for (;;) {
        Driver6D();
        HandleKeyPress();
    }
}
