#include "write_model.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace simconv {
namespace {

// Plain decimals without exponents, trailing zeros dropped: 1.5, -0.25, 0.
std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.5f", value);
    std::string s(text);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

bool WriteAll(FILE* file, const SimModel& model) {
    bool ok = std::fprintf(file, "%zu %zu %zu\n", model.points.size(), model.edges.size(),
                           model.faces.size()) > 0;
    for (const auto& p : model.points) {
        ok = ok && std::fprintf(file, "%s %s %s\n", Number(p[0]).c_str(), Number(p[1]).c_str(),
                                Number(p[2]).c_str()) > 0;
    }
    for (const SimEdge& e : model.edges)
        ok = ok && std::fprintf(file, "%d %d %d\n", e.a, e.b, e.colour) > 0;
    for (const SimFace& f : model.faces) {
        ok = ok && std::fprintf(file, "%zu", f.corners.size()) > 0;
        for (int c : f.corners) ok = ok && std::fprintf(file, " %d", c) > 0;
        ok = ok && std::fprintf(file, " %d\n", f.colour) > 0;
    }
    return ok;
}

}  // namespace

bool WriteModel(const SimModel& model, const std::string& path, std::string& error) {
    const std::filesystem::path target(path);
    std::string temp =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot create a file beside " + path + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; a model is an ordinary document, so it
    // gets the permissions any new file would get.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    FILE* file = fdopen(fd, "w");
    if (file == nullptr) {
        error = std::string("cannot write: ") + std::strerror(errno);
        close(fd);
        std::remove(temp.c_str());
        return false;
    }
    const bool written = WriteAll(file, model);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace simconv
