// The view's picture files read back as their readers read them: the multi-picture JPEG's index
// leads to two JPEGs that libjpeg decodes, the side-by-side JPEG holds the right eye first with
// its descriptor, giflib finds the GIF's frames, delays and loop, and the animated PNG's frames
// are whole PNG streams in sequence.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <libdeflate.h>

#include "platform/host/animation.h"
#include "platform/host/stereo_jpeg.h"
#include "platform/host/view_pictures.h"

namespace {

// A small picture with a pattern of its own: a colour ramp, turned round for the right eye's
// picture (blue), and a one-pixel line of the eye's colour.
std::vector<std::uint32_t> pattern(int w, int h, std::uint32_t c) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
    const bool turned = c == 0x0000FF;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int rx = turned ? w - 1 - x : x;
            p[static_cast<std::size_t>(y) * w + x] =
                x == w / 3 ? c : static_cast<std::uint32_t>((rx * 255 / w) << 8 | (y * 255 / h));
        }
    return p;
}

unsigned be16(const std::uint8_t* p) { return unsigned{p[0]} << 8 | p[1]; }
std::uint32_t be32(const std::uint8_t* p) { return std::uint32_t{be16(p)} << 16 | be16(p + 2); }

// Decodes a JPEG with libjpeg; false when it is not one.
bool decode_jpeg(const std::uint8_t* data, std::size_t size, int& w, int& h,
                 std::vector<std::uint8_t>& rgb) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    // Corrupt data would exit the process: the tests give only what the encoder made.
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    w = static_cast<int>(cinfo.output_width);
    h = static_cast<int>(cinfo.output_height);
    rgb.resize(static_cast<std::size_t>(w) * h * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(cinfo.output_scanline) * w * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// The mean difference per channel between decoded RGB and the picture's pixels, from column x0.
double mean_error(const std::vector<std::uint8_t>& rgb, int rgb_w, int x0,
                  const std::vector<std::uint32_t>& p, int w, int h) {
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = p[static_cast<std::size_t>(y) * w + x];
            const std::uint8_t* d = rgb.data() + (static_cast<std::size_t>(y) * rgb_w + x0 + x) * 3;
            sum += std::abs(d[0] - static_cast<int>(c >> 16 & 0xFF)) +
                   std::abs(d[1] - static_cast<int>(c >> 8 & 0xFF)) +
                   std::abs(d[2] - static_cast<int>(c & 0xFF));
        }
    return sum / (3.0 * w * h);
}

// The APPn segment of a JPEG whose content starts with name: its content, or empty.
std::vector<std::uint8_t> segment(const std::uint8_t* jpeg, std::size_t size, int marker,
                                  const char* name, std::size_t* content_at = nullptr) {
    std::size_t at = 2;
    while (at + 4 <= size && jpeg[at] == 0xFF && jpeg[at + 1] != 0xDA) {
        const std::size_t length = be16(jpeg + at + 2);
        if (jpeg[at + 1] == marker && std::memcmp(jpeg + at + 4, name, std::strlen(name)) == 0) {
            if (content_at) *content_at = at + 4;
            return {jpeg + at + 4, jpeg + at + 2 + length};
        }
        at += 2 + length;
    }
    return {};
}

// A field of a big-endian image file directory at dir: tag, count, value.
struct Field {
    unsigned tag, type;
    std::uint32_t count, value;
};
std::vector<Field> fields(const std::uint8_t* tiff, std::uint32_t dir, std::uint32_t& next) {
    std::vector<Field> out;
    const unsigned n = be16(tiff + dir);
    for (unsigned i = 0; i < n; ++i) {
        const std::uint8_t* f = tiff + dir + 2 + 12 * i;
        out.push_back({be16(f), be16(f + 2), be32(f + 4), be32(f + 8)});
    }
    next = be32(tiff + dir + 2 + 12 * n);
    return out;
}
const Field* field(const std::vector<Field>& fs, unsigned tag) {
    for (const Field& f : fs)
        if (f.tag == tag) return &f;
    return nullptr;
}

constexpr int kW = 37, kH = 23;  // odd sizes: no block of the JPEG is whole

TEST(PictureFormats, MultiPictureFileIndexesTwoJpegsOfTheEyesLeftFirst) {
    const auto left = pattern(kW, kH, 0xFF0000), right = pattern(kW, kH, 0x0000FF);
    std::vector<std::uint8_t> mpo;
    std::string why;
    ASSERT_TRUE(host::encode_mpo({left.data(), kW, kH}, {right.data(), kW, kH}, mpo, why)) << why;

    std::size_t content = 0;
    const std::vector<std::uint8_t> index = segment(mpo.data(), mpo.size(), 0xE2, "MPF", &content);
    ASSERT_FALSE(index.empty());
    const std::uint8_t* tiff = mpo.data() + content + 4;  // offsets count from the byte order
    ASSERT_EQ(std::memcmp(tiff, "MM\0\x2A", 4), 0);
    std::uint32_t next = 0;
    const auto ifd = fields(tiff, be32(tiff + 4), next);
    ASSERT_NE(field(ifd, 0xB000), nullptr);
    EXPECT_EQ(field(ifd, 0xB000)->value, 0x30313030u);  // "0100"
    ASSERT_NE(field(ifd, 0xB001), nullptr);
    EXPECT_EQ(field(ifd, 0xB001)->value, 2u);
    const Field* entries = field(ifd, 0xB002);
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->count, 32u);

    const std::vector<std::uint32_t>* eyes[2] = {&left, &right};
    std::size_t end = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::uint8_t* e = tiff + entries->value + 16 * i;
        const std::uint32_t attribute = be32(e), size = be32(e + 4), offset = be32(e + 8);
        // Both are views of a stereo pair ("disparity"), JPEG; the first is the one to show.
        EXPECT_EQ(attribute & 0xFFFFFF, 0x020002u);
        EXPECT_EQ((attribute >> 24) & 7, 0u);
        EXPECT_EQ((attribute >> 29) & 1, i == 0 ? 1u : 0u);
        const std::size_t at = i == 0 ? 0 : static_cast<std::size_t>(tiff - mpo.data()) + offset;
        if (i == 0) {
            EXPECT_EQ(offset, 0u);
        }
        ASSERT_LE(at + size, mpo.size());
        EXPECT_EQ(at, end);  // one after the other, nothing between
        EXPECT_EQ(be16(&mpo[at]), 0xFFD8u);
        EXPECT_EQ(be16(&mpo[at + size - 2]), 0xFFD9u);
        end = at + size;
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgb;
        ASSERT_TRUE(decode_jpeg(mpo.data() + at, size, w, h, rgb));
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        EXPECT_LT(mean_error(rgb, w, 0, *eyes[i], kW, kH), 6.0);
        // Each picture's own attributes number it.
        std::size_t own_at = 0;
        ASSERT_FALSE(segment(mpo.data() + at, size, 0xE2, "MPF", &own_at).empty());
        const std::uint8_t* own = mpo.data() + at + own_at + 4;
        std::uint32_t own_next = 0;
        const auto attributes =
            i == 0 ? fields(own, next, own_next) : fields(own, be32(own + 4), own_next);
        ASSERT_NE(field(attributes, 0xB101), nullptr);
        EXPECT_EQ(field(attributes, 0xB101)->value, static_cast<std::uint32_t>(i + 1));
    }
    EXPECT_EQ(end, mpo.size());
}

TEST(PictureFormats, SideBySideJpegHoldsTheRightEyeFirstAndSaysSo) {
    const auto left = pattern(kW, kH, 0xFF0000), right = pattern(kW, kH, 0x0000FF);
    std::vector<std::uint8_t> jps;
    std::string why;
    ASSERT_TRUE(host::encode_jps({left.data(), kW, kH}, {right.data(), kW, kH}, jps, why)) << why;
    const std::vector<std::uint8_t> d = segment(jps.data(), jps.size(), 0xE3, "_JPSJPS_");
    ASSERT_EQ(d.size(), 16u);
    EXPECT_EQ(be16(&d[8]), 4u);
    // Stereo, side by side, full size, the right eye first.
    EXPECT_EQ(be32(&d[10]), 0x00020001u);
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(decode_jpeg(jps.data(), jps.size(), w, h, rgb));
    EXPECT_EQ(w, 2 * kW);
    EXPECT_EQ(h, kH);
    EXPECT_LT(mean_error(rgb, w, 0, right, kW, kH), 6.0);
    EXPECT_LT(mean_error(rgb, w, kW, left, kW, kH), 6.0);
    EXPECT_GT(mean_error(rgb, w, 0, left, kW, kH), 6.0);
    EXPECT_FALSE(host::encode_jps({left.data(), kW, kH}, {right.data(), kW - 1, kH}, jps, why));
}

int from_memory(GifFileType* gif, GifByteType* to, int length) {
    auto* in =
        static_cast<std::pair<const std::vector<std::uint8_t>*, std::size_t>*>(gif->UserData);
    const int n = static_cast<int>(std::min<std::size_t>(length, in->first->size() - in->second));
    std::memcpy(to, in->first->data() + in->second, static_cast<std::size_t>(n));
    in->second += static_cast<std::size_t>(n);
    return n;
}

// The wiggle's two frames, each shown 143 ms (14 hundredths of a second in a GIF), repeated for
// ever; the few colours of the views kept exactly, more than a GIF holds reduced to 256 for both.
TEST(PictureFormats, GifHoldsEachFrameWithItsDelayAndRepeats) {
    const std::vector<std::uint32_t> few_a(kW * kH, 0xFF5555), few_b(kW * kH, 0x55FFFF);
    const auto many_a = pattern(kW, kH, 0xFF0000), many_b = pattern(kW, kH, 0x0000FF);
    for (bool many : {false, true}) {
        SCOPED_TRACE(many ? "many colours" : "few colours");
        const std::vector<std::uint32_t>* frames[2] = {many ? &many_a : &few_a,
                                                       many ? &many_b : &few_b};
        host::Animation a;
        a.delay_ms = host::kWiggleFrameMs;
        for (const auto* f : frames) a.frames.push_back({f->data(), kW, kH});
        std::vector<std::uint8_t> gif;
        std::string why;
        ASSERT_TRUE(host::encode_gif(a, gif, why)) << why;
        std::pair<const std::vector<std::uint8_t>*, std::size_t> in{&gif, 0};
        int error = 0;
        GifFileType* g = DGifOpen(&in, from_memory, &error);
        ASSERT_NE(g, nullptr) << GifErrorString(error);
        ASSERT_EQ(DGifSlurp(g), GIF_OK) << GifErrorString(g->Error);
        ASSERT_EQ(g->ImageCount, 2);
        EXPECT_EQ(g->SWidth, kW);
        EXPECT_EQ(g->SHeight, kH);
        // The loop's block comes before the first frame, and giflib gives it with that frame.
        bool loops = false;
        const SavedImage& first = g->SavedImages[0];
        for (int i = 0; i < first.ExtensionBlockCount; ++i)
            loops |= first.ExtensionBlocks[i].Function == APPLICATION_EXT_FUNC_CODE &&
                     std::memcmp(first.ExtensionBlocks[i].Bytes, "NETSCAPE2.0", 11) == 0;
        EXPECT_TRUE(loops);
        for (int f = 0; f < 2; ++f) {
            GraphicsControlBlock control{};
            ASSERT_EQ(DGifSavedExtensionToGCB(g, f, &control), GIF_OK);
            EXPECT_EQ(control.DelayTime, 14);
            const ColorMapObject* map = g->SavedImages[f].ImageDesc.ColorMap
                                            ? g->SavedImages[f].ImageDesc.ColorMap
                                            : g->SColorMap;
            double off = 0;
            for (int i = 0; i < kW * kH; ++i) {
                const GifColorType c = map->Colors[g->SavedImages[f].RasterBits[i]];
                const std::uint32_t want = (*frames[f])[static_cast<std::size_t>(i)];
                off += std::abs(c.Red - static_cast<int>(want >> 16 & 0xFF)) +
                       std::abs(c.Green - static_cast<int>(want >> 8 & 0xFF)) +
                       std::abs(c.Blue - static_cast<int>(want & 0xFF));
            }
            if (many) {
                EXPECT_LT(off / (3.0 * kW * kH), 8.0);
            } else {
                EXPECT_EQ(off, 0);
            }
        }
        DGifCloseFile(g, &error);
    }
}

TEST(PictureFormats, AnimatedPngHasItsFramesInSequenceWithTheirDelay) {
    const auto a0 = pattern(kW, kH, 0xFF0000), a1 = pattern(kW, kH, 0x0000FF);
    host::Animation a;
    a.delay_ms = host::kWiggleFrameMs;
    a.frames = {{a0.data(), kW, kH}, {a1.data(), kW, kH}};
    std::vector<std::uint8_t> png;
    std::string why;
    ASSERT_TRUE(host::encode_apng(a, png, why)) << why;
    ASSERT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    std::vector<std::string> kinds;
    std::vector<std::uint32_t> sequence;
    std::vector<std::vector<std::uint8_t>> data;  // each frame's zlib stream
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = be32(&png[at]);
        const std::string kind(reinterpret_cast<const char*>(&png[at + 4]), 4);
        const std::uint8_t* body = &png[at + 8];
        ASSERT_EQ(be32(body + length), libdeflate_crc32(0, &png[at + 4], length + 4)) << kind;
        kinds.push_back(kind);
        if (kind == "acTL") {
            EXPECT_EQ(be32(body), 2u);
            EXPECT_EQ(be32(body + 4), 0u);  // for ever
        } else if (kind == "fcTL") {
            sequence.push_back(be32(body));
            EXPECT_EQ(be32(body + 4), static_cast<std::uint32_t>(kW));
            EXPECT_EQ(be32(body + 8), static_cast<std::uint32_t>(kH));
            EXPECT_DOUBLE_EQ(be16(body + 20) / static_cast<double>(be16(body + 22)), 0.143);
        } else if (kind == "fdAT") {
            sequence.push_back(be32(body));
            data.emplace_back(body + 4, body + length);
        } else if (kind == "IDAT") {
            data.emplace_back(body, body + length);
        }
        at += 12 + length;
    }
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"IHDR", "acTL", "fcTL", "IDAT", "fcTL", "fdAT", "IEND"}));
    EXPECT_EQ(sequence, (std::vector<std::uint32_t>{0, 1, 2}));
    ASSERT_EQ(data.size(), 2u);
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    for (int f = 0; f < 2; ++f) {
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(kW * 3 + 1) * kH);
        std::size_t got = 0;
        ASSERT_EQ(libdeflate_zlib_decompress(d, data[f].data(), data[f].size(), rows.data(),
                                             rows.size(), &got),
                  LIBDEFLATE_SUCCESS);
        ASSERT_EQ(got, rows.size());
        const auto& want = f == 0 ? a0 : a1;
        for (int y = 0; y < kH; ++y) {
            const std::uint8_t* r = rows.data() + static_cast<std::size_t>(y) * (kW * 3 + 1);
            EXPECT_EQ(r[0], 0);
            for (int x = 0; x < kW; ++x) {
                const std::uint32_t c = want[static_cast<std::size_t>(y) * kW + x];
                EXPECT_EQ((std::uint32_t{r[1 + 3 * x]} << 16 | std::uint32_t{r[2 + 3 * x]} << 8 |
                           r[3 + 3 * x]),
                          c);
            }
        }
    }
    libdeflate_free_decompressor(d);
}

TEST(PictureFormats, TheNameChoosesTheFormat) {
    const struct {
        const char* name;
        host::PictureFormat format;
    } cases[] = {{"v.png", host::PictureFormat::png},   {"v.MPO", host::PictureFormat::mpo},
                 {"a/b.jps", host::PictureFormat::jps}, {"v.Gif", host::PictureFormat::gif},
                 {"v.apng", host::PictureFormat::apng}, {"v", host::PictureFormat::png},
                 {"mpo", host::PictureFormat::png},     {"v.jpg", host::PictureFormat::jpeg},
                 {"v.jpeg", host::PictureFormat::jpeg}};
    for (const auto& c : cases) EXPECT_EQ(host::picture_format(c.name), c.format) << c.name;
}

}  // namespace
