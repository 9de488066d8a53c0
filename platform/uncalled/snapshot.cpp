// Reading pictures back, which no run does: the tests compare snapshots through it.
#include "platform/host/snapshot.h"

#include <png.h>

namespace host {

// Decodes a PNG file in two steps, header then pixels, into rows of three bytes per pixel without
// padding: 2 by 2 pixels take 12 bytes. On failure width and height keep their old values, but rgb
// may already be overwritten.
bool read_png_rgb(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb,
                  std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    // Set before the size is computed, because PNG_IMAGE_SIZE depends on the format.
    image.format = PNG_FORMAT_RGB;
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

}  // namespace host
