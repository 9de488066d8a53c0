// GIF and animated PNG encoders of whole frames.
#include "platform/host/animation.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include <gif_lib.h>
#include <libdeflate.h>

#include "platform/host/png_chunks.h"

namespace host {
namespace {

bool frames_fit(const Animation& a, std::string& why) {
    if (a.frames.empty() || a.frames[0].width <= 0 || a.frames[0].height <= 0) {
        why = "no picture to write";
        return false;
    }
    for (const RgbPicture& f : a.frames) {
        if (!f.pixels || f.width != a.frames[0].width || f.height != a.frames[0].height) {
            why = "the frames differ in size";
            return false;
        }
    }
    return true;
}

// giflib writes through this into memory.
int to_memory(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// The frames' palette and each pixel's index in it, frame after frame.
bool palette_of(const Animation& a, std::vector<GifColorType>& palette,
                std::vector<GifByteType>& indices) {
    const std::size_t frame = static_cast<std::size_t>(a.frames[0].width) * a.frames[0].height;
    indices.resize(frame * a.frames.size());
    std::map<std::uint32_t, GifByteType> exact;
    for (std::size_t f = 0; f < a.frames.size() && exact.size() <= 256; ++f)
        for (std::size_t i = 0; i < frame && exact.size() <= 256; ++i)
            exact.emplace(a.frames[f].pixels[i] & 0xFFFFFF, 0);
    if (exact.size() <= 256) {
        palette.clear();
        for (auto& [colour, index] : exact) {
            index = static_cast<GifByteType>(palette.size());
            palette.push_back({static_cast<GifByteType>(colour >> 16),
                               static_cast<GifByteType>(colour >> 8),
                               static_cast<GifByteType>(colour)});
        }
        for (std::size_t f = 0; f < a.frames.size(); ++f)
            for (std::size_t i = 0; i < frame; ++i)
                indices[f * frame + i] = exact[a.frames[f].pixels[i] & 0xFFFFFF];
        return true;
    }
    // More colours than a GIF holds: the frames, one above the other, reduced as one picture.
    std::vector<GifByteType> r(indices.size()), g(indices.size()), b(indices.size());
    for (std::size_t f = 0; f < a.frames.size(); ++f)
        for (std::size_t i = 0; i < frame; ++i) {
            const std::uint32_t c = a.frames[f].pixels[i];
            r[f * frame + i] = static_cast<GifByteType>(c >> 16);
            g[f * frame + i] = static_cast<GifByteType>(c >> 8);
            b[f * frame + i] = static_cast<GifByteType>(c);
        }
    int size = 256;
    palette.assign(256, GifColorType{0, 0, 0});
    const bool reduced =
        GifQuantizeBuffer(static_cast<unsigned>(a.frames[0].width),
                          static_cast<unsigned>(indices.size() / a.frames[0].width), &size,
                          r.data(), g.data(), b.data(), indices.data(), palette.data()) == GIF_OK;
    palette.resize(static_cast<std::size_t>(std::max(size, 1)));
    return reduced;
}

// One frame's rows, each after its filter byte (0: none), compressed as a zlib stream.
bool packed_rows(const RgbPicture& f, libdeflate_compressor* compressor,
                 std::vector<std::uint8_t>& out) {
    const std::size_t row_bytes = static_cast<std::size_t>(f.width) * 3 + 1;
    std::vector<std::uint8_t> rows(row_bytes * f.height);
    for (int y = 0; y < f.height; ++y) {
        std::uint8_t* to = rows.data() + row_bytes * y + 1;
        const std::uint32_t* from = f.pixels + static_cast<std::size_t>(y) * f.width;
        for (int x = 0; x < f.width; ++x) {
            to[3 * x] = static_cast<std::uint8_t>(from[x] >> 16);
            to[3 * x + 1] = static_cast<std::uint8_t>(from[x] >> 8);
            to[3 * x + 2] = static_cast<std::uint8_t>(from[x]);
        }
    }
    out.resize(libdeflate_zlib_compress_bound(compressor, rows.size()));
    const std::size_t size =
        libdeflate_zlib_compress(compressor, rows.data(), rows.size(), out.data(), out.size());
    out.resize(size);
    return size > 0;
}

}  // namespace

bool encode_gif(const Animation& a, std::vector<std::uint8_t>& out, std::string& why) {
    if (!frames_fit(a, why)) return false;
    std::vector<GifColorType> palette;
    std::vector<GifByteType> indices;
    if (!palette_of(a, palette, indices)) {
        why = "GIF: the colours could not be reduced";
        return false;
    }
    // A palette of a power of two entries, of at least two.
    const int bits = std::max(1, GifBitSize(static_cast<int>(palette.size())));
    palette.resize(std::size_t{1} << bits, GifColorType{0, 0, 0});
    out.clear();
    int error = 0;
    GifFileType* gif = EGifOpen(&out, to_memory, &error);
    ColorMapObject* map = gif ? GifMakeMapObject(1 << bits, palette.data()) : nullptr;
    const int w = a.frames[0].width, h = a.frames[0].height;
    bool ok = gif && map;
    if (ok) {
        EGifSetGifVersion(gif, true);
        ok = EGifPutScreenDesc(gif, w, h, bits, 0, map) == GIF_OK;
    }
    if (ok && a.frames.size() > 1) {
        // Repeated for ever.
        static constexpr GifByteType kLoop[3] = {1, 0, 0};
        ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
             EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
             EGifPutExtensionBlock(gif, 3, kLoop) == GIF_OK &&
             EGifPutExtensionTrailer(gif) == GIF_OK;
    }
    for (std::size_t f = 0; ok && f < a.frames.size(); ++f) {
        if (a.frames.size() > 1) {
            // GIF counts its delays in hundredths of a second.
            GraphicsControlBlock control{};
            control.DisposalMode = DISPOSE_DO_NOT;
            control.DelayTime = (a.delay_ms + 5) / 10;
            control.TransparentColor = NO_TRANSPARENT_COLOR;
            GifByteType block[4];
            const std::size_t length = EGifGCBToExtension(&control, block);
            ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block) ==
                 GIF_OK;
        }
        ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < h; ++y)
            ok = EGifPutLine(gif, indices.data() + (f * h + y) * static_cast<std::size_t>(w), w) ==
                 GIF_OK;
    }
    if (!ok && gif) error = gif->Error;
    if (gif && EGifCloseFile(gif, ok ? &error : nullptr) != GIF_OK) ok = false;
    GifFreeMapObject(map);
    if (!ok) why = std::string("GIF: ") + (error ? GifErrorString(error) : "out of memory");
    return ok;
}

bool encode_apng(const Animation& a, std::vector<std::uint8_t>& out, std::string& why) {
    if (!frames_fit(a, why)) return false;
    const auto w = static_cast<std::uint32_t>(a.frames[0].width),
               h = static_cast<std::uint32_t>(a.frames[0].height);
    out.assign(std::begin(kPngSignature), std::end(kPngSignature));
    std::vector<std::uint8_t> chunk;
    put_png32(chunk, w);
    put_png32(chunk, h);
    chunk.insert(chunk.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filters, no interlacing
    put_png_chunk(out, "IHDR", chunk);
    chunk.clear();
    put_png32(chunk, static_cast<std::uint32_t>(a.frames.size()));
    put_png32(chunk, 0);  // repeated for ever
    put_png_chunk(out, "acTL", chunk);

    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(6), libdeflate_free_compressor);
    if (!compressor) {
        why = "out of memory for the PNG writer";
        return false;
    }
    // Every frame chunk and frame data chunk after the first frame's data carries the next
    // number of one sequence.
    std::uint32_t sequence = 0;
    std::vector<std::uint8_t> packed;
    for (std::size_t f = 0; f < a.frames.size(); ++f) {
        chunk.clear();
        put_png32(chunk, sequence++);
        put_png32(chunk, w);
        put_png32(chunk, h);
        put_png32(chunk, 0);  // at the top left
        put_png32(chunk, 0);
        // The delay as a fraction of a second, in milliseconds.
        put_png16(chunk, static_cast<unsigned>(a.delay_ms));
        put_png16(chunk, 1000);
        chunk.push_back(0);  // nothing disposed: the next frame covers it whole
        chunk.push_back(0);  // the frame replaces what was there
        put_png_chunk(out, "fcTL", chunk);
        if (!packed_rows(a.frames[f], compressor.get(), packed)) {
            why = "the compressed picture did not fit";
            return false;
        }
        if (f == 0) {
            put_png_chunk(out, "IDAT", packed);
        } else {
            chunk.clear();
            put_png32(chunk, sequence++);
            chunk.insert(chunk.end(), packed.begin(), packed.end());
            put_png_chunk(out, "fdAT", chunk);
        }
    }
    put_png_chunk(out, "IEND", {});
    return true;
}

}  // namespace host
