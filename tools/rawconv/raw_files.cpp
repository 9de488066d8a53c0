// Reading and writing pictor's raw image and colour table, and writing output files safely.
#include "tools/rawconv/raw_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rawconv {

namespace {

constexpr std::size_t kRawBytes = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;
constexpr std::size_t kTableBytes = kColours * 3;

// Reads a whole file that must be exactly `expected` bytes long.
bool ReadExactly(const std::string& path, std::size_t expected, std::vector<std::uint8_t>& out,
                 std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    out.assign(expected + 1, 0);
    const std::size_t got = std::fread(out.data(), 1, out.size(), f);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = path + ": read error";
        return false;
    }
    if (got != expected) {
        error = path + ": " + std::to_string(got) + (got > expected ? "+" : "") +
                " bytes, expected " + std::to_string(expected);
        return false;
    }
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
        out.table[e] = {table[e * 3], table[e * 3 + 1], table[e * 3 + 2]};
    }
    return true;
}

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
    for (std::uint8_t i : image.index) {
        out.rgb.insert(out.rgb.end(), image.table[i].begin(), image.table[i].end());
    }
    return out;
}

bool WriteAllOrNothing(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files,
                       std::string& error) {
    std::vector<std::string> temps;
    auto discard = [&temps] {
        for (const std::string& t : temps) {
            std::remove(t.c_str());
        }
    };
    for (const auto& [path, bytes] : files) {
        std::string temp = path + ".rawconv-XXXXXX";
        const int fd = mkstemp(temp.data());
        if (fd < 0) {
            error = path + ": " + std::strerror(errno);
            discard();
            return false;
        }
        temps.push_back(temp);
        // mkstemp makes the file private; give it the permissions a plain new file would get.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                error = path + ": " + std::strerror(n < 0 ? errno : ENOSPC);
                close(fd);
                discard();
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        if (close(fd) != 0) {
            error = path + ": " + std::strerror(errno);
            discard();
            return false;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::rename(temps[i].c_str(), files[i].first.c_str()) != 0) {
            error = files[i].first + ": " + std::strerror(errno);
            discard();
            return false;
        }
    }
    return true;
}

}  // namespace rawconv
