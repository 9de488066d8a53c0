// The window's remembered state; see window_state.h.
#include "platform/host/window_state.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "platform/host/output_file.h"

namespace host {
namespace {

// A state file is a few lines; anything much longer is not one.
constexpr std::size_t kMostStateBytes = 4096;

// Makes path's folder and the folders above it that are missing.
bool make_folders(const std::string& path, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (folder.empty() || std::filesystem::create_directories(folder, ec) || !ec) return true;
    error = folder.string() + ": cannot make the folder: " + ec.message();
    return false;
}

bool parse_zoom(const std::string& text, double& out) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(value) ||
        value < kLeastPairZoom || value > kMostPairZoom)
        return false;
    out = value;
    return true;
}

}  // namespace

std::string config_home() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config";
    return "";
}

std::string window_state_path() {
    const std::string home = config_home();
    return home.empty() ? "" : home + "/stereon/window";
}

bool read_window_state(const std::string& path, RememberedWindow& out, std::string& note) {
    const auto broken = [&](const std::string& why) {
        note = path + ": " + why + "; the window starts as it would without it";
        return false;
    };
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        return broken(std::string("cannot be read: ") + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) return broken("not a regular file");
    if (static_cast<std::size_t>(info.st_size) > kMostStateBytes)
        return broken("too long for the window's state");
    std::ifstream file(path);
    if (!file) return broken(std::string("cannot be read: ") + std::strerror(errno));
    RememberedWindow state;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string key, value, more;
        if (!(words >> key)) continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!(words >> value) || (words >> more))
            return broken(where + "not a setting and its value");
        if (key == "view") {
            if (!parse_view(value, state.view)) return broken(where + "'" + value + "' is no view");
        } else if (key == "pair-size") {
            if (!parse_zoom(value, state.pair_zoom))
                return broken(where + "'" + value + "' is no pair size");
        }
        // A setting of a later version is passed over.
    }
    if (file.bad()) return broken(std::string("cannot be read: ") + std::strerror(errno));
    out = state;
    return true;
}

bool write_window_state(const std::string& path, const RememberedWindow& state,
                        std::string& error) {
    // Something else of that name (a FIFO would hold the run's end until someone read it) is
    // left alone.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = path + ": not a regular file; the window's state is not kept";
        return false;
    }
    if (!make_folders(path, error)) return false;
    return write_output_file(
        path,
        [&state](std::FILE* f, std::string&) {
            std::fprintf(f, "# The window as last chosen, written at the end of a window run\n");
            std::fprintf(f, "view %s\n", view_name(state.view));
            std::fprintf(f, "pair-size %.9g\n", state.pair_zoom);
            return true;
        },
        error);
}

}  // namespace host
