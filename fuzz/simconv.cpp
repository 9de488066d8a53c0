// simconv's inputs: a mesh file (the first byte chooses the format and the options) either
// converts to a model the viewer's store can hold, or is refused with a reason and nothing
// written. Only the OBJ and OFF readers are fuzzed: the system's importer hangs in its own PLY
// reader on some malformed files, out of simconv's reach.
#include <filesystem>
#include <string>

#include "fuzz/harness.h"
#include "tools/simconv/convert.h"
#include "tools/simconv/store_budget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const kFormats[] = {"in.obj", "in.off"};
    fuzz::Input in(data, size);
    const std::uint8_t choice = in.Byte();
    simconv::Options options;
    options.input = kFormats[choice & 1];
    options.output = "out.sim";
    options.simplify_to_fit = (choice & 4) != 0;
    options.shade = (choice & 8) != 0;
    options.up = "xyz"[(choice >> 4) % 3];
    fuzz::WriteFile(options.input, in.rest(), in.left());
    fuzz::RemoveFile(options.output);
    simconv::Report report;
    std::string error;
    if (!simconv::Convert(options, report, error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(!std::filesystem::exists(options.output));
        return 0;
    }
    std::string reason;
    FUZZ_CHECK(simconv::ModelFits(report.points, report.edges, report.faces, reason));
    FUZZ_CHECK(std::filesystem::exists(options.output));
    return 0;
}
