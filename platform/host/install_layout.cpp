// The build tree's and the installed layout of a program's companion files; see install_layout.h.
#include "platform/host/install_layout.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/api/program.h"
#include "platform/host/window_module.h"

// Set by the build (platform/CMakeLists.txt): the folder the build puts its programs in, the
// source tree's data folder, and the installed module and data folders relative to the
// installed programs' folder.
#ifndef STEREON_BUILD_PROGRAMS
#define STEREON_BUILD_PROGRAMS ""
#endif
#ifndef STEREON_BUILD_DATA
#define STEREON_BUILD_DATA ""
#endif
#ifndef STEREON_INSTALLED_MODULE
#define STEREON_INSTALLED_MODULE "../lib/stereon"
#endif
#ifndef STEREON_INSTALLED_DATA
#define STEREON_INSTALLED_DATA "../share/stereon"
#endif

namespace host {
namespace {

// A program runs from its build tree when its file lies in the folder the build put it in.
bool in_build_tree(const std::string& folder) {
    if (*STEREON_BUILD_PROGRAMS == '\0') return false;
    char real[PATH_MAX];
    if (::realpath(STEREON_BUILD_PROGRAMS, real) == nullptr) return false;
    return folder == std::string(real) + "/";
}

// folder + relative, without the "..": the name a message shows.
std::string beside(const std::string& folder, const char* relative) {
    std::string joined = (std::filesystem::path(folder) / relative).lexically_normal().string();
    if (joined.empty() || joined.back() != '/') joined += '/';
    return joined;
}

}  // namespace

bool program_folder(std::string& folder, std::string& error) {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) {
        error = "cannot find the program's own file (/proc/self/exe)";
        return false;
    }
    path.resize(static_cast<std::size_t>(n));
    folder = path.substr(0, path.rfind('/') + 1);
    return true;
}

bool window_module_file(std::string& file, std::string& error) {
    std::string folder;
    if (!program_folder(folder, error)) return false;
    if (!in_build_tree(folder)) folder = beside(folder, STEREON_INSTALLED_MODULE);
    file = folder + kWindowModuleFile;
    return true;
}

const std::string& data_folder() {
    static const std::string folder = [] {
        std::string own, error;
        if (!program_folder(own, error)) return std::string();
        if (in_build_tree(own)) return beside(STEREON_BUILD_DATA, ".");
        return beside(own, STEREON_INSTALLED_DATA);
    }();
    return folder;
}

}  // namespace host

const char* program_data_folder() { return host::data_folder().c_str(); }
