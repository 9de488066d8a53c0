// Finds and loads the window module beside the running program; see window_module.h.
#include <string>

#include <dlfcn.h>
#include <unistd.h>

#include "platform/host/window_module.h"

namespace host {
namespace {

// The directory of the running program's file, through the kernel's own record of it.
bool program_dir(std::string& dir, std::string& error) {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) {
        error = "cannot find the program's own file (/proc/self/exe)";
        return false;
    }
    path.resize(static_cast<std::size_t>(n));
    dir = path.substr(0, path.rfind('/') + 1);
    return true;
}

}  // namespace

const Frontend* load_window_module(std::string& error) {
    static const Frontend* loaded = nullptr;
    if (loaded) return loaded;
    std::string dir;
    if (!program_dir(dir, error)) return nullptr;
    const std::string file = dir + kWindowModuleFile;
    const auto fail = [&](const std::string& why) -> const Frontend* {
        error =
            "cannot load the window module (" + why + "); use --headless to run without a window";
        return nullptr;
    };
    // A path with a slash: the loader opens this file and searches nowhere else.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return fail(::dlerror());
    using Entry = const Frontend* (*)();
    // POSIX returns functions from dlsym as void*; the cast back is the documented use.
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, "stereon_window_module"));
    if (!entry) return fail(file + ": no entry point");
    const Frontend* module = entry();
    if (!module || module->version != kFrontendVersion)
        return fail(file + ": built for another version of the program");
    loaded = module;
    return loaded;
}

}  // namespace host
