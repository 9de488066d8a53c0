// PNG snapshots and frame records through libpng.
#include "platform/host/snapshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include "platform/host/output_file.h"

namespace host {
namespace {

std::string g_record_dir;
bool g_recording = false;
unsigned g_frame = 0;

struct PngWriteFailure {
    std::string message;
};

void on_png_error(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngWriteFailure*>(png_get_error_ptr(png));
    failure->message = message;
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// Everything between libpng's setjmp and its longjmp lives in this frame, which holds no C++
// object a longjmp could skip or clobber; false when libpng gave up (failure says why). Packed
// has room for a row of four-bit pixels.
bool write_picture(png_structp png, png_infop info, std::FILE* file, const pc::ScreenImage& image,
                   std::uint8_t* packed, PngWriteFailure& failure) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    // Records write a picture per frame: the fastest compression without filters keeps that
    // cheap, and palette pictures of flat colour still pack well, best as runs of one byte (a
    // third smaller than the general matching, and quicker). A picture of up to 16 colours
    // takes four bits a pixel, half the bytes to compress. A picture of more than 16 colours
    // is a photo, which that compression only halves at eight times the cost of writing it
    // stored: stored it is.
    const bool nibbles = image.colours <= 16;
    png_set_compression_level(png, image.colours > 16 ? Z_NO_COMPRESSION : Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_RLE);
    // Runs look one byte back: a smaller window and hash table than zlib's defaults pack the
    // same and leave some fifty fresh pages of a snapshot run untouched.
    png_set_compression_window_bits(png, 14);
    png_set_compression_mem_level(png, 6);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), nibbles ? 4 : 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < image.colours; ++i) {
        palette[i].red = image.rgb[i][0];
        palette[i].green = image.rgb[i][1];
        palette[i].blue = image.rgb[i][2];
    }
    png_set_PLTE(png, info, palette, image.colours);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.index.data() + static_cast<std::size_t>(y) * image.width;
        // An index outside the palette would make an invalid PNG. The row's largest index tells
        // (a loop without an exit compiles to a few vector instructions a row).
        std::uint8_t largest = 0;
        for (int x = 0; x < image.width; ++x) largest = row[x] > largest ? row[x] : largest;
        if (largest >= image.colours) {
            failure.message = "colour index outside the palette";
            return false;
        }
        if (nibbles) {
            // Two pixels a byte, the left one in the high half; an odd last pixel pads with 0.
            const int pairs = image.width / 2;
            for (int i = 0; i < pairs; ++i)
                packed[i] = static_cast<std::uint8_t>(row[2 * i] << 4 | row[2 * i + 1]);
            if (image.width % 2) packed[pairs] = static_cast<std::uint8_t>(row[2 * pairs] << 4);
            row = packed;
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool write_png(const std::string& path, const pc::ScreenImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 || image.colours <= 0 || image.colours > 256 ||
        image.index.size() != static_cast<std::size_t>(image.width) * image.height) {
        error = path + ": no picture to write";
        return false;
    }
    OutputFile out;
    if (!out.open(path, error)) return false;
    PngWriteFailure failure;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_png_error, on_png_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        error = out.message("out of memory for the PNG writer");
        return false;
    }
    std::vector<std::uint8_t> packed((static_cast<std::size_t>(image.width) + 1) / 2);
    errno = 0;
    const bool written = write_picture(png, info, out.stream(), image, packed.data(), failure);
    const int why = errno;
    png_destroy_write_struct(&png, &info);
    if (!written) {
        // libpng says only "Write Error" when the file refused a write; the system says why.
        error = out.message(std::ferror(out.stream()) && why != 0 ? std::strerror(why)
                                                                  : failure.message);
        return false;
    }
    return out.commit(error);
}

bool write_png_rgb(const std::string& path, const std::uint32_t* pixels, int width, int height,
                   std::string& error) {
    if (!pixels || width <= 0 || height <= 0) {
        error = path + ": no picture to write";
        return false;
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        rgb[3 * i] = static_cast<std::uint8_t>(pixels[i] >> 16);
        rgb[3 * i + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
        rgb[3 * i + 2] = static_cast<std::uint8_t>(pixels[i]);
    }
    // Written to a stream of ours: libpng's own file writer removes a file it fails to write,
    // which may be the older picture or a device.
    return write_output_file(
        path,
        [&](std::FILE* file, std::string& why) {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            image.width = static_cast<png_uint_32>(width);
            image.height = static_cast<png_uint_32>(height);
            image.format = PNG_FORMAT_RGB;
            errno = 0;
            if (png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr)) return true;
            why = std::ferror(file) && errno != 0 ? std::strerror(errno) : image.message;
            png_image_free(&image);
            return false;
        },
        error);
}

bool check_snapshot_path(const std::string& path, std::string& error) {
    std::string why;
    if (check_output_path(path, why)) return true;
    error = path + ": cannot write the snapshot: " + why;
    return false;
}

bool check_record_dir(const std::string& dir, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec || !std::filesystem::is_directory(dir)) {
            error = dir + ": cannot create the record folder" + (ec ? ": " + ec.message() : "");
            return false;
        }
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        error = dir + ": cannot write into the record folder: " + std::strerror(errno);
        return false;
    }
    return true;
}

void record_start(const std::string& dir) {
    g_record_dir = dir;
    g_recording = true;
    g_frame = 0;
}

void record_stop() { g_recording = false; }

bool recording() { return g_recording; }

bool record_frame(std::string& error) {
    if (!g_recording) return true;
    pc::ScreenImage image;
    if (!pc::capture_screen(image)) return true;
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05u.png", ++g_frame);
    return write_png((std::filesystem::path(g_record_dir) / name).string(), image, error);
}

}  // namespace host
