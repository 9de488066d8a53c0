#include "plausible_counts.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace simconv {
namespace {

// A header is small; a file whose header does not fit here is left to the importer to refuse.
constexpr std::size_t kHeaderBytes = 64 * 1024;

// The whole decimal number at the start of word, or false when there is none or it has more
// digits than any count could.
bool Count(const std::string& word, std::uintmax_t& value) {
    if (word.empty() || !std::isdigit(static_cast<unsigned char>(word[0]))) return false;
    value = 0;
    for (char c : word) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        if (value > (UINTMAX_MAX - 9) / 10) return false;
        value = value * 10 + static_cast<std::uintmax_t>(c - '0');
    }
    return true;
}

bool Fits(const std::string& what, const std::string& word, std::uintmax_t file_size,
          std::string& error) {
    std::uintmax_t n = 0;
    if (!Count(word, n)) {
        error = "its header gives " + what + " as \"" + word.substr(0, 40) + "\", not a count";
        return false;
    }
    if (n > file_size) {
        error = "its header claims " + std::to_string(n) + " " + what + ", more than a file of " +
                std::to_string(file_size) + " bytes can hold";
        return false;
    }
    return true;
}

}  // namespace

bool PlausibleCounts(const std::string& path, std::string& error) {
    std::error_code ec;
    const std::uintmax_t file_size = std::filesystem::file_size(path, ec);
    if (ec) return true;  // the importer says what is wrong with a file it cannot read
    // The importer called an empty file too small for its format.
    if (file_size == 0) {
        error = "not a mesh: the file is empty";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string head(kHeaderBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    // No mesh format begins with a block of nothing but zero bytes, and the importer would read
    // the whole of such a file (a gigabyte of them: seconds and a gigabyte of memory) to find
    // that it is none.
    if (!head.empty() && head.find_first_not_of('\0') == std::string::npos) {
        error = head.size() < file_size
                    ? "not a mesh: its first " + std::to_string(head.size()) + " bytes are all zero"
                    : "not a mesh: it holds nothing but zero bytes";
        return false;
    }

    std::istringstream lines(head);
    std::string line;
    if (!std::getline(lines, line)) return true;
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (line.find("OFF") != std::string::npos || extension == ".off") {
        // The vertex and face counts are the first two words after the optional "OFF" word (the
        // importer takes a file without it too), comments left out.
        std::istringstream text(head);
        std::vector<std::string> words;
        while (words.size() < 3 && std::getline(text, line)) {
            std::istringstream in_line(line.substr(0, line.find('#')));
            std::string word;
            while (words.size() < 3 && in_line >> word) words.push_back(word);
        }
        // The importer reads digits run on to the word ("OFF8 7 0") as the vertex count.
        if (!words.empty()) {
            const std::size_t off = words[0].find("OFF");
            if (off != std::string::npos) {
                const std::string rest = words[0].substr(off + 3);
                if (rest.empty()) {
                    words.erase(words.begin());
                } else {
                    words[0] = rest;
                }
            }
        }
        if (words.empty()) return true;
        return Fits("vertices", words[0], file_size, error) &&
               (words.size() < 2 || Fits("faces", words[1], file_size, error));
    }
    if (line.rfind("ply", 0) == 0) {
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string keyword, name, count;
            words >> keyword >> name >> count;
            if (keyword == "end_header") break;
            if (keyword == "element" &&
                !Fits(name.substr(0, 40) + " elements", count, file_size, error))
                return false;
        }
    }
    return true;
}

}  // namespace simconv
