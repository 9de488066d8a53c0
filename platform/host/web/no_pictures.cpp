// A web page writes no picture files: the page itself shows the picture, and the browser can
// save it. The options that ask for pictures are refused before the program starts.
#include "platform/host/snapshot.h"
#include "platform/host/view_pictures.h"

namespace host {
namespace {

bool refuse(const std::string& path, std::string& error) {
    error = path + ": pictures are not written in a web page";
    return false;
}

}  // namespace

bool write_png(const std::string& path, const pc::ScreenImage&, std::string& error) {
    return refuse(path, error);
}

bool write_png_rgb(const std::string& path, const std::uint32_t*, int, int, std::string& error) {
    return refuse(path, error);
}

bool read_png_rgb(const std::string& path, int&, int&, std::vector<std::uint8_t>&,
                  std::string& error) {
    return refuse(path, error);
}

bool check_snapshot_path(const std::string& path, std::string& error) {
    return refuse(path, error);
}

bool check_record_dir(const std::string& dir, std::string& error) { return refuse(dir, error); }

void record_start(const std::string&) {}
bool record_frame(std::string&) { return true; }
void record_stop() {}
bool recording() { return false; }

PictureFormat picture_format(const std::string&) { return PictureFormat::png; }
bool write_view_picture(const std::string& path, const pc::ScreenImage&, View, const StereoLayout*,
                        const ViewOptions&, std::string& error) {
    return refuse(path, error);
}
void record_view_start(const std::string&) {}
bool record_view_frame(std::string&) { return true; }
void record_view_stop() {}
bool recording_view() { return false; }
bool pictures_folder(std::string&, std::string& error) {
    error = "pictures are not written in a web page";
    return false;
}
bool save_view_picture(const char*, std::string&, std::string& error) {
    error = "pictures are not written in a web page";
    return false;
}

}  // namespace host
