// The view's pictures in each format, the record of the view and the pictures folder.
#include "platform/host/view_pictures.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/host/clock.h"
#include "platform/host/output_file.h"
#include "platform/host/run_files.h"
#include "platform/host/snapshot.h"
#include "platform/host/view_encoding.h"
#include "platform/host/watchdog.h"
#include "platform/host/window_state.h"

namespace host {
namespace {

FrameRecord g_record;
StereoLayout g_record_layout;  // the layout the record's pictures were made with

bool ends_with(const std::string& name, const char* ending) {
    const std::size_t n = std::strlen(ending);
    if (name.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != ending[i])
            return false;
    return true;
}

std::vector<std::uint32_t> rgb_of(const pc::ScreenImage& image) {
    std::vector<std::uint32_t> screen(image.index.size());
    for (std::size_t i = 0; i < screen.size(); ++i) {
        const auto& c = image.rgb[image.index[i]];
        screen[i] = (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
    }
    return screen;
}

bool write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                 std::string& error) {
    const PictureWriting writing(path);
    return write_output_file(
        path,
        [&](std::FILE* file, std::string& why) {
            errno = 0;
            if (std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) return true;
            why = std::strerror(errno);
            return false;
        },
        error);
}

// The user's folder settings name their pictures folder as XDG_PICTURES_DIR="$HOME/Pictures".
std::string pictures_setting(const std::string& home) {
    std::ifstream in(std::filesystem::path(config_home()) / "user-dirs.dirs");
    std::string line;
    const std::string name = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        if (line.compare(0, name.size(), name) != 0 || line.back() != '"') continue;
        std::string value = line.substr(name.size(), line.size() - name.size() - 1);
        if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
    }
    return "";
}

}  // namespace

PictureFormat picture_format(const std::string& path) {
    if (ends_with(path, ".mpo")) return PictureFormat::mpo;
    if (ends_with(path, ".jps")) return PictureFormat::jps;
    if (ends_with(path, ".gif")) return PictureFormat::gif;
    if (ends_with(path, ".apng")) return PictureFormat::apng;
    if (ends_with(path, ".jpg") || ends_with(path, ".jpeg")) return PictureFormat::jpeg;
    return PictureFormat::png;
}

bool write_view_picture(const std::string& path, const pc::ScreenImage& image, View view,
                        const StereoLayout* layout, const ViewOptions& options,
                        std::string& error) {
    const std::vector<std::uint32_t> screen = rgb_of(image);
    const PictureFormat format = picture_format(path);
    if (format == PictureFormat::png) {
        ViewMaker maker;
        ViewPicture picture;
        maker.make(view, layout, screen.data(), image.width, image.height, picture, options);
        const FilePicture file = file_picture(picture);
        return write_png_rgb(path, file.pixels.data(), file.width, file.height, error);
    }
    std::vector<std::uint8_t> bytes;
    std::string why;
    const bool encoded = encode_view_picture(format, screen.data(), image.width, image.height, view,
                                             layout, options, bytes, why);
    if (!encoded) {
        error = path + ": cannot write: " + why;
        return false;
    }
    return write_bytes(path, bytes, error);
}

void record_view_start(const std::string& dir) { g_record = {kViewFramePrefix, dir}; }

void record_view_stop() { g_record.dir.clear(); }

bool recording_view() { return !g_record.dir.empty(); }

bool record_view_frame(std::string& error) {
    if (!recording_view()) return true;
    // Before the program tells its layout there is only the screen: the record of another view
    // starts with its first picture, so that every picture of it is of one size.
    if (current_view() != View::screen && !stereo_layout()) return true;
    // The program tells its layout again once it has framed the model for the view, at start-up:
    // the pictures made with the earlier one, of another size, are taken back and the record
    // starts again.
    if (current_view() != View::screen && !(*stereo_layout() == g_record_layout)) {
        take_back(g_record);
        g_record_layout = *stereo_layout();
    }
    pc::ScreenImage image;
    if (!pc::capture_screen(image)) return true;
    std::string path;
    return next_frame(g_record, path, error) &&
           write_view_picture(path, image, current_view(), stereo_layout(),
                              view_options_at(clock_now_ms()), error);
}

bool pictures_folder(std::string& folder, std::string& error) {
    const char* home = std::getenv("HOME");
    const char* named = std::getenv("XDG_PICTURES_DIR");
    if (named && *named == '/') {
        folder = named;
    } else if (home && *home == '/') {
        folder = pictures_setting(home);
        if (folder.empty()) folder = std::string(home) + "/Pictures";
    } else {
        error = "no pictures folder: HOME is not set";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        error = folder + ": cannot create the pictures folder" + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

bool save_view_picture(const char* program, std::string& saved, std::string& error) {
    pc::ScreenImage image;
    if (!pc::capture_screen(image)) {
        error = "nothing is shown";
        return false;
    }
    std::string folder;
    if (!pictures_folder(folder, error)) return false;
    // The first number not taken, nor one the run writes at its end: pictures already there are
    // never replaced.
    for (unsigned n = 1; n < 100000; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "%s-%04u.png", program, n);
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)) ||
            names_a_run_output(path.string()))
            continue;
        saved = path.string();
        return write_view_picture(saved, image, current_view(), stereo_layout(),
                                  view_options_at(real_ms()), error);
    }
    error = folder + ": every numbered name is taken";
    return false;
}

}  // namespace host
