#include "clean_faces.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "polygon_area.h"

namespace simconv {
namespace {

double LongestSide(const SourceMesh& mesh) {
    if (mesh.points.empty()) return 0.0;
    Vec3 low = mesh.points[0], high = mesh.points[0];
    for (const Vec3& p : mesh.points) {
        for (size_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    }
    return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
}

// Drops corners equal to the one before them (cyclically), then turns the
// polygon so its first three corners differ: the viewer takes a face's plane
// from those three.
bool Tidy(std::vector<int>& corners) {
    std::vector<int> out;
    for (int c : corners) {
        if (out.empty() || out.back() != c) out.push_back(c);
    }
    while (out.size() > 1 && out.back() == out.front()) out.pop_back();
    if (out.size() < 3) return false;
    for (size_t turn = 0; turn < out.size(); ++turn) {
        if (out[0] != out[2]) {
            corners = std::move(out);
            return true;
        }
        std::rotate(out.begin(), out.begin() + 1, out.end());
    }
    return false;
}

}  // namespace

int CleanFaces(SourceMesh& mesh) {
    const double side = LongestSide(mesh);
    // Areas below this share of the model's size are rounding noise, not faces.
    const double min_area = side * side * 1e-12;
    std::set<std::vector<int>> seen;
    std::vector<SourcePolygon> kept;
    for (SourcePolygon& polygon : mesh.polygons) {
        if (!Tidy(polygon.corners)) continue;
        const Vec3 n = AreaVector(mesh, polygon.corners);
        if (std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) <= min_area) continue;
        std::vector<int> key = polygon.corners;
        std::sort(key.begin(), key.end());
        if (!seen.insert(std::move(key)).second) continue;
        kept.push_back(std::move(polygon));
    }
    const int dropped = static_cast<int>(mesh.polygons.size() - kept.size());
    mesh.polygons = std::move(kept);
    std::erase_if(mesh.lines, [](const SourceLine& line) { return line.a == line.b; });
    return dropped;
}

}  // namespace simconv
