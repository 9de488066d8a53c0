/*
 * Replaces the points in each occupied cell of a cubic grid by their mean. The grid is fitted to
 * the mesh's bounding box, and counting and merging build it the same way, so a count predicts the
 * merge's result for the same mesh and cell number. Merging numbers cells as points first reach
 * them, then passes that old-to-new numbering with the means to RemapPoints.
 */
#include "cluster_points.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "weld_points.h"

namespace simconv {
namespace {

using Cell = std::tuple<long, long, long>;

struct Grid {
    Vec3 low{};
    double size = 1.0;

    Cell CellOf(const Vec3& p) const {
        return {std::lround(std::floor((p[0] - low[0]) / size)),
                std::lround(std::floor((p[1] - low[1]) / size)),
                std::lround(std::floor((p[2] - low[2]) / size))};
    }
};

Grid MakeGrid(const SourceMesh& mesh, int cells) {
    Grid grid;
    if (mesh.points.empty()) return grid;
    Vec3 high = mesh.points[0];
    grid.low = mesh.points[0];
    for (const Vec3& p : mesh.points) {
        for (size_t k = 0; k < 3; ++k) {
            grid.low[k] = std::min(grid.low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    }
    const double longest =
        std::max({high[0] - grid.low[0], high[1] - grid.low[1], high[2] - grid.low[2]});
    // A flat or single-point mesh still gets a usable cell size.
    grid.size = longest > 0.0 ? longest / std::max(cells, 1) * (1.0 + 1e-9) : 1.0;
    return grid;
}

}  // namespace

int CountClusters(const SourceMesh& mesh, int cells) {
    const Grid grid = MakeGrid(mesh, cells);
    std::map<Cell, int> seen;
    for (const Vec3& p : mesh.points) seen.emplace(grid.CellOf(p), 0);
    return static_cast<int>(seen.size());
}

void ClusterPoints(SourceMesh& mesh, int cells) {
    const Grid grid = MakeGrid(mesh, cells);
    std::map<Cell, int> cluster_of;
    std::vector<Vec3> sums;
    std::vector<int> members;
    std::vector<int> remap(mesh.points.size());
    for (size_t i = 0; i < mesh.points.size(); ++i) {
        // The size of sums is the next free cluster number; it is used only if the cell is new.
        auto [it, inserted] =
            cluster_of.try_emplace(grid.CellOf(mesh.points[i]), static_cast<int>(sums.size()));
        if (inserted) {
            sums.push_back({0.0, 0.0, 0.0});
            members.push_back(0);
        }
        const auto c = static_cast<size_t>(it->second);
        for (size_t k = 0; k < 3; ++k) sums[c][k] += mesh.points[i][k];
        ++members[c];
        remap[i] = it->second;
    }
    for (size_t c = 0; c < sums.size(); ++c) {
        // Each cluster was created by a point, so members is at least 1.
        for (size_t k = 0; k < 3; ++k) sums[c][k] /= members[c];
    }
    RemapPoints(mesh, remap, std::move(sums));
}

}  // namespace simconv
