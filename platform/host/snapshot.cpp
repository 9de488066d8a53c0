// PNG snapshots and frame records: 16-colour screens packed by libdeflate, photos through libpng.
#include "platform/host/snapshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>

#include <libdeflate.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include "platform/host/output_file.h"
#include "platform/host/png_chunks.h"
#include "platform/host/run_files.h"
#include "platform/host/watchdog.h"

namespace host {
namespace {

FrameRecord g_record;

// The name of a record's frame n.
std::string frame_path(const FrameRecord& record, unsigned n) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%05u%s", record.prefix, n, kFrameSuffix);
    return (std::filesystem::path(record.dir) / name).string();
}

struct PngWriteFailure {
    std::string message;
};

void on_png_error(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngWriteFailure*>(png_get_error_ptr(png));
    failure->message = message;
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// An index outside the palette would make an invalid PNG.
constexpr const char* kOutsidePalette = "colour index outside the palette";

// Whether every index of the image's row lies in its palette. The row's largest index tells (a
// loop without an exit compiles to a few vector instructions a row).
bool in_palette(const std::uint8_t* row, const pc::ScreenImage& image) {
    std::uint8_t largest = 0;
    for (int x = 0; x < image.width; ++x) largest = row[x] > largest ? row[x] : largest;
    return largest < image.colours;
}

// Everything between libpng's setjmp and its longjmp lives in this frame, which holds no C++
// object a longjmp could skip or clobber; false when libpng gave up (failure says why).
bool write_picture(png_structp png, png_infop info, std::FILE* file, const pc::ScreenImage& image,
                   PngWriteFailure& failure) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    // A picture of more than 16 colours is a photo, which the fastest compression only halves
    // at eight times the cost of writing it stored: stored it is, without filters. A smaller
    // window and hash table than zlib's defaults leave some seventy fresh pages untouched.
    png_set_compression_level(png, Z_NO_COMPRESSION);
    png_set_compression_window_bits(png, 14);
    png_set_compression_mem_level(png, 6);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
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
        if (!in_palette(row, image)) {
            failure.message = kOutsidePalette;
            return false;
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

// A picture of up to 16 colours (the screen of the 16-colour mode) as a PNG of four bits a pixel,
// in memory: records write one a frame, so it has to be cheap. Its rows, without filters, are
// compressed in one call by libdeflate's fastest level: about half the instructions of zlib's
// runs through libpng, the file about as small. False with why when an index lies outside the
// palette.
bool nibble_png(const pc::ScreenImage& image, std::vector<std::uint8_t>& out, std::string& why) {
    const std::size_t row_bytes = (static_cast<std::size_t>(image.width) + 1) / 2;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(image.height) * (row_bytes + 1));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.index.data() + static_cast<std::size_t>(y) * image.width;
        if (!in_palette(row, image)) {
            why = kOutsidePalette;
            return false;
        }
        // Filter type 0, then two pixels a byte, the left one in the high half; an odd last
        // pixel pads with 0.
        std::uint8_t* nibbles = rows.data() + static_cast<std::size_t>(y) * (row_bytes + 1) + 1;
        const int pairs = image.width / 2;
        for (int i = 0; i < pairs; ++i)
            nibbles[i] = static_cast<std::uint8_t>(row[2 * i] << 4 | row[2 * i + 1]);
        if (image.width % 2) nibbles[pairs] = static_cast<std::uint8_t>(row[2 * pairs] << 4);
    }
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
    if (!compressor) {
        why = "out of memory for the PNG writer";
        return false;
    }
    // Room for the worst case, of which only what is written is ever touched.
    const std::size_t room = libdeflate_zlib_compress_bound(compressor, rows.size());
    const auto packed = std::make_unique_for_overwrite<std::uint8_t[]>(room);
    const std::size_t packed_bytes =
        libdeflate_zlib_compress(compressor, rows.data(), rows.size(), packed.get(), room);
    libdeflate_free_compressor(compressor);
    if (packed_bytes == 0) {
        why = "the compressed picture did not fit";
        return false;
    }
    out.assign(std::begin(kPngSignature), std::end(kPngSignature));
    std::vector<std::uint8_t> header;
    put_png32(header, static_cast<std::uint32_t>(image.width));
    put_png32(header, static_cast<std::uint32_t>(image.height));
    // Four bits a pixel, a palette, deflate, no filters, no interlacing.
    header.insert(header.end(), {4, 3, 0, 0, 0});
    put_png_chunk(out, "IHDR", header.data(), header.size());
    std::uint8_t palette[16 * 3];
    for (int i = 0; i < image.colours; ++i)
        for (int c = 0; c < 3; ++c) palette[3 * i + c] = image.rgb[i][c];
    put_png_chunk(out, "PLTE", palette, static_cast<std::size_t>(image.colours) * 3);
    put_png_chunk(out, "IDAT", packed.get(), packed_bytes);
    put_png_chunk(out, "IEND", nullptr, 0);
    return true;
}

}  // namespace

bool write_png(const std::string& path, const pc::ScreenImage& image, std::string& error) {
    const PictureWriting writing(path);
    if (image.width <= 0 || image.height <= 0 || image.colours <= 0 || image.colours > 256 ||
        image.index.size() != static_cast<std::size_t>(image.width) * image.height) {
        error = path + ": no picture to write";
        return false;
    }
    if (image.colours <= 16) {
        std::vector<std::uint8_t> png;
        return write_output_file(
            path,
            [&](std::FILE* file, std::string& fault) {
                if (!nibble_png(image, png, fault)) return false;
                errno = 0;
                if (std::fwrite(png.data(), 1, png.size(), file) == png.size()) return true;
                fault = std::strerror(errno);
                return false;
            },
            error);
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
    errno = 0;
    const bool written = write_picture(png, info, out.stream(), image, failure);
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
    const PictureWriting writing(path);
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

bool next_frame(FrameRecord& record, std::string& path, std::string& error) {
    path = frame_path(record, ++record.written);
    return clear_of_inputs(path, true, error);
}

void take_back(FrameRecord& record) {
    for (unsigned n = 1; n <= record.written; ++n) {
        const std::filesystem::path taken = frame_path(record, n);
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(taken, ec)))
            std::filesystem::remove(taken, ec);
    }
    record.written = 0;
}

void record_start(const std::string& dir) { g_record = {kRecordFramePrefix, dir}; }

void record_stop() { g_record.dir.clear(); }

bool recording() { return !g_record.dir.empty(); }

bool record_frame(std::string& error) {
    if (!recording()) return true;
    pc::ScreenImage image;
    if (!pc::capture_screen(image)) return true;
    std::string path;
    return next_frame(g_record, path, error) && write_png(path, image, error);
}

}  // namespace host
