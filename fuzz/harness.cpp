// The fuzz targets' scratch folder and files.
#include "fuzz/harness.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fuzz {

void EnterScratch() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("stereon-fuzz-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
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

}  // namespace fuzz
