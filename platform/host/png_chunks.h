// The parts of a PNG file laid out by hand around libdeflate's compression: its signature, its
// numbers (big-endian) and its chunks, each with its CRC. The 16-colour pictures of the screen
// (snapshot.cpp) and the animated PNG (animation.cpp) are written with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <libdeflate.h>

namespace host {

inline constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

inline void put_png16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

inline void put_png32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk of the kind named ("IHDR", ...) holding length bytes of data.
inline void put_png_chunk(std::vector<std::uint8_t>& out, const char (&kind)[5],
                          const std::uint8_t* data, std::size_t length) {
    put_png32(out, static_cast<std::uint32_t>(length));
    const std::size_t from = out.size();
    out.insert(out.end(), kind, kind + 4);
    out.insert(out.end(), data, data + length);
    put_png32(out, libdeflate_crc32(0, out.data() + from, out.size() - from));
}

inline void put_png_chunk(std::vector<std::uint8_t>& out, const char (&kind)[5],
                          const std::vector<std::uint8_t>& data) {
    put_png_chunk(out, kind, data.data(), data.size());
}

}  // namespace host
