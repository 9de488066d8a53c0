#include "build_model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "polygon_area.h"
#include "screen_palette.h"
#include "store_budget.h"

namespace simconv {

std::vector<std::vector<int>> SplitPolygon(const std::vector<int>& corners) {
    std::vector<std::vector<int>> pieces;
    if (corners.size() <= static_cast<size_t>(kMaxCorners)) {
        pieces.push_back(corners);
        return pieces;
    }
    // Fan pieces: corner 0 and the next five, then corner 0 and the last of
    // those and the next four, ...; exact for convex polygons.
    size_t from = 1;
    while (from + 1 < corners.size()) {
        const size_t to = std::min(from + kMaxCorners - 2, corners.size() - 1);
        std::vector<int> piece{corners[0]};
        piece.insert(piece.end(), corners.begin() + static_cast<long>(from),
                     corners.begin() + static_cast<long>(to) + 1);
        pieces.push_back(std::move(piece));
        from = to;
    }
    return pieces;
}

namespace {

// The viewer paints faces flat and unlit, so a mesh of one colour shows as a
// silhouette; shading by facing (white, light grey, dark grey under a light
// from the upper left, in front) lets its shape read.  Either side of a face
// may be shown, so the sign of the facing does not count.
int ShadeOf(const SourceMesh& mesh, const std::vector<int>& corners) {
    const Vec3 n = AreaVector(mesh, corners);
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length == 0.0) return 7;
    // In the upright views model −x is left, −y up and −z toward the eyes.
    const double light[3] = {-0.57735, -0.57735, -0.57735};
    const double facing = std::fabs(n[0] * light[0] + n[1] * light[1] + n[2] * light[2]) / length;
    return facing > 0.66 ? 15 : facing > 0.33 ? 7 : 8;
}

}  // namespace

SimModel BuildModel(const SourceMesh& mesh, const BuildStyle& style, BuildCounts& counts) {
    const double size = style.size;
    const int fallback_colour = style.fallback_colour;
    SimModel model;
    // Number the points in the order faces and lines first use them.
    std::vector<int> number(mesh.points.size(), -1);
    const auto use = [&](int point) {
        int& n = number[static_cast<size_t>(point)];
        if (n < 0) {
            n = static_cast<int>(model.points.size());
            model.points.push_back(mesh.points[static_cast<size_t>(point)]);
        }
        return n;
    };
    // Each edge once, in the colour of the first face or line that has it;
    // the edges follow the source polygons' outlines, so the seams of a split
    // face are not drawn as edges.
    std::map<std::pair<int, int>, bool> have_edge;
    const auto add_edge = [&](int a, int b, int colour) {
        if (have_edge.try_emplace(std::minmax(a, b), true).second)
            model.edges.push_back({a, b, colour});
    };
    for (const SourcePolygon& polygon : mesh.polygons) {
        const int colour = style.shade && !polygon.colour.known
                               ? ShadeOf(mesh, polygon.corners)
                               : NearestScreenColour(polygon.colour, fallback_colour);
        std::vector<int> corners;
        for (int c : polygon.corners) corners.push_back(use(c));
        for (size_t i = 0; i < corners.size(); ++i)
            add_edge(corners[i], corners[(i + 1) % corners.size()], colour);
        if (corners.size() > static_cast<size_t>(kMaxCorners)) ++counts.faces_split;
        for (std::vector<int>& piece : SplitPolygon(corners))
            model.faces.push_back({std::move(piece), colour});
    }
    for (const SourceLine& line : mesh.lines) {
        add_edge(use(line.a), use(line.b), NearestScreenColour(line.colour, fallback_colour));
    }
    counts.points_unused = static_cast<int>(mesh.points.size() - model.points.size());

    // Centre the bounding box on the origin and give the longest side `size`.
    if (model.points.empty()) return model;
    std::array<double, 3> low = model.points[0], high = model.points[0];
    for (const auto& p : model.points) {
        for (size_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    }
    const double longest = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
    const double scale = longest > 0.0 ? size / longest : 1.0;
    for (auto& p : model.points) {
        for (size_t k = 0; k < 3; ++k) p[k] = (p[k] - 0.5 * (low[k] + high[k])) * scale;
    }
    return model;
}

}  // namespace simconv
