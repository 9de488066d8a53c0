// PNG files through libpng's simplified interface, which handles every colour type, bit depth,
// palette, gamma and transparency for us.
#include "tools/rawconv/png_io.h"

#include <cstring>

#include <png.h>

namespace rawconv {

namespace {
// Larger pictures are refused rather than risking an allocation that cannot be met.
constexpr unsigned long long kMaxPixels = 1ull << 26;
}  // namespace

// The picture is built in a local and moved to out at the end, so out keeps its old contents on
// failure.
bool ReadPng(const std::string& path, RgbImage& out, std::string& error) {
    png_image image;
    // libpng expects a zeroed structure with its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // Checked before the pixel buffer is allocated, and multiplied in 64 bits so that the product
    // cannot wrap. 8192x8192 is exactly 2^26 and still passes.
    if (static_cast<unsigned long long>(image.width) * image.height > kMaxPixels) {
        error = path + ": picture too large (" + std::to_string(image.width) + "x" +
                std::to_string(image.height) + ")";
        png_image_free(&image);
        return false;
    }
    // This replaces the file's own format and must come before PNG_IMAGE_SIZE, which works out the
    // buffer size from it.
    image.format = PNG_FORMAT_RGB;
    RgbImage picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    // The RGB output has no alpha channel, so transparent pixels are blended onto black.
    png_color background{0, 0, 0};
    if (png_image_finish_read(&image, &background, picture.rgb.data(), 0, nullptr) == 0) {
        // The message lies inside image, so it is copied before the structure is released.
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    out = std::move(picture);
    return true;
}

bool EncodePng(const RgbImage& picture, std::vector<std::uint8_t>& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgb.data(), 0, nullptr) != 0) {
        out.resize(size);
        if (png_image_write_to_memory(&image, out.data(), &size, 0, picture.rgb.data(), 0,
                                      nullptr) != 0) {
            out.resize(size);
            return true;
        }
    }
    // Reached when either call fails. out may already have been resized by then, so its contents
    // count only when true is returned.
    error = std::string("cannot encode PNG: ") + image.message;
    png_image_free(&image);
    return false;
}

}  // namespace rawconv
