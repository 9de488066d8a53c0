// The fuzz targets' scratch folder and files.
#include "fuzz/harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

namespace fuzz {

void EnterScratch() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("stereon-fuzz-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    // The root of the drive is the scratch folder too, so the settings read are the ones
    // written here, never the shipped ones in the program's data folder.
    setenv("STEREON_ROOT", dir.c_str(), 1);
    // Removed when the fuzzer ends normally; a crashed run leaves it for a look.
    static const fs::path kept = dir;
    std::atexit([] {
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(kept, ec);
    });
}

void WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void RemoveFile(const std::string& name) { std::remove(name.c_str()); }

namespace {
// The streams the program has open: the program's exit would close them, the caught one does not.
std::set<std::FILE*>& OpenStreams() {
    static std::set<std::FILE*> streams;
    return streams;
}
}  // namespace

void CloseStrayStreams() {
    for (std::FILE* f : OpenStreams()) __real_fclose(f);
    OpenStreams().clear();
}

}  // namespace fuzz

// The fuzz targets are linked with --wrap=fopen,--wrap=fclose: every stream the program code
// opens passes here on its way.
extern "C" std::FILE* __wrap_fopen(const char* name, const char* mode) {
    std::FILE* f = __real_fopen(name, mode);
    if (f != nullptr) fuzz::OpenStreams().insert(f);
    return f;
}

extern "C" int __wrap_fclose(std::FILE* f) {
    fuzz::OpenStreams().erase(f);
    return __real_fclose(f);
}

namespace fuzz {}  // namespace fuzz
