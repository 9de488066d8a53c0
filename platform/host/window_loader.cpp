// Finds and loads the window module (beside the program in its build tree, under its prefix
// when installed: install_layout.h); see window_module.h.
#include <string>

#include <dlfcn.h>

#include "platform/host/install_layout.h"
#include "platform/host/window_module.h"

namespace host {

const Frontend* load_window_module(std::string& error) {
    static const Frontend* loaded = nullptr;
    if (loaded) return loaded;
    std::string file;
    if (!window_module_file(file, error)) return nullptr;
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
