/*
 * Joins points with equal coordinates and renumbers whatever refers to them. WeldPoints builds the
 * table from old to new numbers, and RemapPoints applies it before replacing the points.
 */
#include "weld_points.h"

#include <cstddef>
#include <map>

namespace simconv {

void RemapPoints(SourceMesh& mesh, const std::vector<int>& remap, std::vector<Vec3> new_points) {
    for (SourcePolygon& polygon : mesh.polygons) {
        // remap is indexed by old number and needs an entry for each point in use. Corners that
        // become equal stay in the polygon.
        for (int& corner : polygon.corners) corner = remap[static_cast<size_t>(corner)];
    }
    for (SourceLine& line : mesh.lines) {
        line.a = remap[static_cast<size_t>(line.a)];
        line.b = remap[static_cast<size_t>(line.b)];
    }
    mesh.points = std::move(new_points);
}

int WeldPoints(SourceMesh& mesh) {
    std::map<Vec3, int> first_at;
    std::vector<int> remap(mesh.points.size());
    std::vector<Vec3> kept;
    for (size_t i = 0; i < mesh.points.size(); ++i) {
        // -0.0 and 0.0 are the same place; std::map compares them equal already.
        auto [it, inserted] = first_at.try_emplace(mesh.points[i], static_cast<int>(kept.size()));
        // Points A, B, A give kept A, B and remap 0, 1, 0, with one joined.
        if (inserted) kept.push_back(mesh.points[i]);
        remap[i] = it->second;
    }
    const int joined = static_cast<int>(mesh.points.size() - kept.size());
    RemapPoints(mesh, remap, std::move(kept));
    return joined;
}

}  // namespace simconv
