// Reading and writing pictor's raw image and colour table.
#include "tools/rawconv/raw_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host/output_file.h"

namespace rawconv {

namespace {

constexpr std::size_t kRawBytes = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;
// Three bytes per entry, 768 for 256 colours.
constexpr std::size_t kTableBytes = kColours * 3;

// Reads a whole file that must be exactly `expected` bytes long.
bool ReadExactly(const std::string& path, std::size_t expected, std::vector<std::uint8_t>& out,
                 std::string& error) {
    // Binary mode, so that no newline translation alters the bytes or their number.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // One byte more than expected is requested, so a file that is too long shows up without asking
    // for its size.
    out.assign(expected + 1, 0);
    const std::size_t got = std::fread(out.data(), 1, out.size(), f);
    // The error flag must be read before fclose, after which f is no longer valid.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = path + ": read error";
        return false;
    }
    if (got != expected) {
        // The plus marks a count that stopped at the limit: a 1000-byte colour table is reported
        // as "769+ bytes, expected 768".
        error = path + ": " + std::to_string(got) + (got > expected ? "+" : "") +
                " bytes, expected " + std::to_string(expected);
        return false;
    }
    // Drops the spare byte used to detect a longer file.
    out.resize(expected);
    return true;
}

}  // namespace

bool ReadRawImage(const std::string& name, IndexedImage& out, std::string& error) {
    std::vector<std::uint8_t> raw;
    std::vector<std::uint8_t> table;
    if (!ReadExactly(name + ".raw", kRawBytes, raw, error) ||
        !ReadExactly(name + ".clt", kTableBytes, table, error)) {
        return false;
    }
    out.width = kScreenWidth;
    out.height = kScreenHeight;
    out.index = std::move(raw);
    for (int e = 0; e < kColours; ++e) {
        // Entry e starts at byte 3e, so entry 2 takes bytes 6, 7 and 8; TableBytes writes the same
        // layout.
        out.table[e] = {table[e * 3], table[e * 3 + 1], table[e * 3 + 2]};
    }
    return true;
}

// The length follows the index vector and is not checked here, so the caller must supply a full
// screen-sized image.
std::vector<std::uint8_t> RawBytes(const IndexedImage& image) { return image.index; }

std::vector<std::uint8_t> TableBytes(const IndexedImage& image) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kTableBytes);
    for (const Colour& c : image.table) {
        bytes.insert(bytes.end(), c.begin(), c.end());
    }
    return bytes;
}

RgbImage ToRgb(const IndexedImage& image) {
    RgbImage out;
    out.width = image.width;
    out.height = image.height;
    out.rgb.reserve(image.index.size() * 3);
    // Indices are single bytes, so none can exceed 255, the last entry of the table.
    for (std::uint8_t i : image.index) {
        out.rgb.insert(out.rgb.end(), image.table[i].begin(), image.table[i].end());
    }
    return out;
}

// Works in two passes, first writing and closing each file, then committing them in the order
// given. An empty list succeeds.
bool WriteAllOrNothing(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files,
                       std::string& error) {
    // Every file is written and closed before the first one takes its place; until then each
    // output discards its temporary file on failure.
    std::vector<host::OutputFile> outputs(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& [path, bytes] = files[i];
        if (!outputs[i].open(path, error)) return false;
        // Cleared so that a short write that sets no errno gets the general wording, not a stale
        // reason from an earlier call.
        errno = 0;
        if (std::fwrite(bytes.data(), 1, bytes.size(), outputs[i].stream()) != bytes.size()) {
            error = outputs[i].message(errno != 0 ? std::strerror(errno) : "a write failed");
            return false;
        }
        // Buffered bytes may fail to reach the disk only when flushed, so this result matters as
        // much as that of fwrite.
        if (!outputs[i].close(error)) return false;
    }
    for (host::OutputFile& output : outputs) {
        if (!output.commit(error)) return false;
    }
    return true;
}

}  // namespace rawconv
