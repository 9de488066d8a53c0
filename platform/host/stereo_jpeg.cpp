// JPEG through libjpeg; the multi-picture index and the stereo descriptor laid out by hand, as
// their formats define them.
#include "platform/host/stereo_jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace host {
namespace {

struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void on_jpeg_error(j_common_ptr cinfo) {
    auto* failure = reinterpret_cast<JpegFailure*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, failure->message);
    std::longjmp(failure->jump, 1);
}

// Line drawings in saturated colours: a high quality and every colour sample kept (no chroma
// subsampling), so that thin coloured lines keep their colour.
constexpr int kQuality = 92;

// Everything between setjmp and a longjmp from the library lives in this frame, which holds no
// C++ object a longjmp could skip; the library's buffer is released by the caller either way.
bool compress(jpeg_compress_struct& cinfo, JpegFailure& failure, const RgbPicture& picture,
              const std::vector<std::pair<int, std::vector<std::uint8_t>>>& segments,
              std::uint8_t* row, unsigned char** buffer, unsigned long* size) {
    if (setjmp(failure.jump)) return false;
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = static_cast<JDIMENSION>(picture.width);
    cinfo.image_height = static_cast<JDIMENSION>(picture.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kQuality, TRUE);
    for (int c = 0; c < cinfo.num_components; ++c)
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    for (const auto& [marker, content] : segments)
        jpeg_write_marker(&cinfo, marker, content.data(), static_cast<unsigned>(content.size()));
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* from = picture.pixels + static_cast<std::size_t>(y) * picture.width;
        for (int x = 0; x < picture.width; ++x) {
            row[3 * x] = static_cast<std::uint8_t>(from[x] >> 16);
            row[3 * x + 1] = static_cast<std::uint8_t>(from[x] >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(from[x]);
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

// Big-endian, as the index is written ("MM").
void put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value >> 16);
    put16(out, value & 0xFFFF);
}
void set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// A field of an image file directory: tag, type, count, value (or where the value lies).
constexpr unsigned kUndefined = 7, kLong = 4;
void put_field(std::vector<std::uint8_t>& out, unsigned tag, unsigned type, std::uint32_t count,
               std::uint32_t value) {
    put16(out, tag);
    put16(out, type);
    put32(out, count);
    put32(out, value);
}
constexpr std::uint32_t kVersion0100 = 0x30313030;  // "0100", the format's version
constexpr unsigned kMpfVersion = 0xB000, kNumberOfImages = 0xB001, kMpEntry = 0xB002,
                   kIndividualNum = 0xB101, kBaseViewpointNum = 0xB204;
// Each picture is one view of a stereo pair ("disparity image"); the first one is the one to
// show where only one can be.
constexpr std::uint32_t kDisparityImage = 0x020002, kRepresentative = 1u << 29;

// The start of a multi-picture segment's content: its name, then the byte order and the offset
// of the first directory, from which every offset in it counts.
std::vector<std::uint8_t> mpf_header() {
    std::vector<std::uint8_t> out = {'M', 'P', 'F', 0, 'M', 'M', 0, 0x2A};
    put32(out, 8);
    return out;
}
constexpr std::size_t kMpfOrigin = 4;  // where the offsets count from: after "MPF\0"

// The attributes of picture number (from 1), a directory of its own; next is 0 (the last one).
void put_attributes(std::vector<std::uint8_t>& out, std::uint32_t number) {
    put16(out, 3);
    put_field(out, kMpfVersion, kUndefined, 4, kVersion0100);
    put_field(out, kIndividualNum, kLong, 1, number);
    put_field(out, kBaseViewpointNum, kLong, 1, 1);
    put32(out, 0);
}

}  // namespace

bool encode_jpeg(const RgbPicture& picture,
                 const std::vector<std::pair<int, std::vector<std::uint8_t>>>& segments,
                 std::vector<std::uint8_t>& out, std::string& why) {
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0 ||
        picture.width > JPEG_MAX_DIMENSION || picture.height > JPEG_MAX_DIMENSION) {
        why = "no picture to write";
        return false;
    }
    jpeg_compress_struct cinfo{};
    JpegFailure failure{};
    cinfo.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = on_jpeg_error;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.width) * 3);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool done = compress(cinfo, failure, picture, segments, row.data(), &buffer, &size);
    jpeg_destroy_compress(&cinfo);
    if (done) out.assign(buffer, buffer + size);
    std::free(buffer);
    if (!done) why = std::string("JPEG: ") + failure.message;
    return done;
}

bool encode_mpo(const RgbPicture& left, const RgbPicture& right, std::vector<std::uint8_t>& out,
                std::string& why) {
    // The first picture's index: the version, the number of pictures, where their entries lie
    // and then the entries, then its own attributes. Sizes and offsets are filled in once both
    // pictures are encoded: the index has the same length whatever they are.
    std::vector<std::uint8_t> index = mpf_header();
    put16(index, 3);
    put_field(index, kMpfVersion, kUndefined, 4, kVersion0100);
    put_field(index, kNumberOfImages, kLong, 1, 2);
    const std::uint32_t entries_at = 8 + 2 + 3 * 12 + 4;
    put_field(index, kMpEntry, kUndefined, 2 * 16, entries_at);
    put32(index, entries_at + 2 * 16);  // the first picture's attributes
    const std::size_t entries = index.size();
    for (std::uint32_t attribute : {kRepresentative | kDisparityImage, kDisparityImage}) {
        put32(index, attribute);
        put32(index, 0);  // size
        put32(index, 0);  // offset
        put32(index, 0);  // no dependent pictures
    }
    put_attributes(index, 1);
    std::vector<std::uint8_t> second_index = mpf_header();
    put_attributes(second_index, 2);

    std::vector<std::uint8_t> first, second;
    if (!encode_jpeg(left, {{JPEG_APP0 + 2, index}}, first, why) ||
        !encode_jpeg(right, {{JPEG_APP0 + 2, second_index}}, second, why))
        return false;
    // The index as the encoder wrote it: the first APP2 segment after the start of the picture.
    static constexpr std::uint8_t kName[] = {0xFF, 0xE2};
    std::size_t at = 2;
    while (at + 4 <= first.size() && !(first[at] == kName[0] && first[at + 1] == kName[1]))
        at += 2 + (static_cast<std::size_t>(first[at + 2]) << 8 | first[at + 3]);
    const std::size_t origin = at + 4 + kMpfOrigin;
    if (at + 4 > first.size() || std::memcmp(first.data() + at + 4, "MPF", 4) != 0) {
        why = "JPEG: the multi-picture index was not written";
        return false;
    }
    const std::size_t e = origin - kMpfOrigin + entries;
    set32(first, e + 4, static_cast<std::uint32_t>(first.size()));
    set32(first, e + 16 + 4, static_cast<std::uint32_t>(second.size()));
    // The first picture's offset is 0; the others count from the index's byte order mark.
    set32(first, e + 16 + 8, static_cast<std::uint32_t>(first.size() - origin));
    out = std::move(first);
    out.insert(out.end(), second.begin(), second.end());
    return true;
}

bool encode_jps(const RgbPicture& left, const RgbPicture& right, std::vector<std::uint8_t>& out,
                std::string& why) {
    if (left.width != right.width || left.height != right.height || !left.pixels || !right.pixels) {
        why = "the eyes' pictures differ in size";
        return false;
    }
    const int w = left.width, h = left.height;
    std::vector<std::uint32_t> pair(static_cast<std::size_t>(2 * w) * h);
    for (int y = 0; y < h; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * w;
        std::copy(right.pixels + row, right.pixels + row + w, pair.begin() + 2 * row);
        std::copy(left.pixels + row, left.pixels + row + w, pair.begin() + 2 * row + w);
    }
    // The descriptor: its name, its length (4), then the stereo picture's description, most
    // significant byte first: nothing special, side by side, full width and height with the
    // right eye first, stereo; then no comment.
    std::vector<std::uint8_t> descriptor = {'_', 'J', 'P', 'S', 'J', 'P', 'S', '_'};
    put16(descriptor, 4);
    put32(descriptor, 0x00020001);
    put16(descriptor, 0);
    return encode_jpeg({pair.data(), 2 * w, h}, {{JPEG_APP0 + 3, descriptor}}, out, why);
}

}  // namespace host
