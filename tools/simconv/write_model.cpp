/*
 * Writes a model as text: a line of three counts, then the points, edges and faces. WriteModel
 * first has ViewerTakes check the coordinates and the extent, and only then lets the host's output
 * function open a file and call WriteAll on it. Both go through Number, so the values checked are
 * the very ones written.
 */
#include "write_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host/output_file.h"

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

// The viewer reads the numbers as written, so the check is made on them, rounding included.
bool ViewerTakes(const SimModel& model, std::string& why) {
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    for (std::size_t i = 0; i < model.points.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            // Reading the text back catches rounding: 1023.999996 is written as 1024 and so
            // refused. A NaN comes back as NaN and fails isfinite.
            const double v = std::strtod(Number(model.points[i][k]).c_str(), nullptr);
            if (!std::isfinite(v) || std::fabs(v) >= kCoordinateLimit) {
                why = "point " + std::to_string(i) + " would be written at " +
                      Number(model.points[i][k]) +
                      "; the viewer takes coordinates strictly between -1024 and 1024";
                return false;
            }
            // The first point sets both bounds; starting from zero would stretch the box to the
            // origin, giving points from 5 to 6 an extent of 6 instead of 1.
            low[k] = i == 0 ? v : std::min(low[k], v);
            high[k] = i == 0 ? v : std::max(high[k], v);
        }
    }
    // A model without points keeps its zero bounds and is refused below as too small.
    const double extent = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
    // One step of the viewer's fixed point (2^-20) above its limit, so that its own rounding
    // cannot take the extent down to it.
    if (extent <= kLeastExtent + 1.0 / 1048576.0) {
        why = "the model's largest extent would be " + Number(extent) +
              ", too small for the viewer to fit (it must be more than " + Number(kLeastExtent) +
              ")";
        return false;
    }
    return true;
}

// After the first failed fprintf, ok stays false and the rest is skipped.
bool WriteAll(FILE* file, const SimModel& model) {
    bool ok = std::fprintf(file, "%zu %zu %zu\n", model.points.size(), model.edges.size(),
                           model.faces.size()) > 0;
    for (const auto& p : model.points) {
        ok = ok && std::fprintf(file, "%s %s %s\n", Number(p[0]).c_str(), Number(p[1]).c_str(),
                                Number(p[2]).c_str()) > 0;
    }
    for (const SimEdge& e : model.edges)
        ok = ok && std::fprintf(file, "%d %d %d\n", e.a, e.b, e.colour) > 0;
    // A face line is its corner count, the corners and the colour: "4 0 1 2 3 15" is a
    // four-cornered face in colour 15.
    for (const SimFace& f : model.faces) {
        ok = ok && std::fprintf(file, "%zu", f.corners.size()) > 0;
        for (int c : f.corners) ok = ok && std::fprintf(file, " %d", c) > 0;
        ok = ok && std::fprintf(file, " %d\n", f.colour) > 0;
    }
    return ok;
}

}  // namespace

bool WriteModel(const SimModel& model, const std::string& path, std::string& error) {
    std::string why;
    if (!ViewerTakes(model, why)) {
        error = path + ": not written: " + why;
        return false;
    }
    return host::write_output_file(
        path, [&](std::FILE* file, std::string&) { return WriteAll(file, model); }, error);
}

}  // namespace simconv
