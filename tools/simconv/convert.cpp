#include "convert.h"

#include <algorithm>
#include <cstdio>

#include "build_model.h"
#include "clean_faces.h"
#include "cluster_points.h"
#include "import_scene.h"
#include "store_budget.h"
#include "weld_points.h"
#include "write_model.h"

namespace simconv {
namespace {

constexpr int kFinestGrid = 1 << 16;

// The viewer's upright views (left, right, the pairs, the anaglyph) show model +x to the right,
// +y downward, and the eyes look along +z. Files give their up axis, and face the viewer with
// their front: +z for y up (OBJ, glTF), -y for z up (CAD and modelling tools), +y for x up. The
// turn is a proper rotation (a half turn about x for y up), which keeps the faces' winding.
void TurnUpright(SourceMesh& mesh, char up) {
    for (Vec3& p : mesh.points) {
        const Vec3 s = p;
        if (up == 'x') p = {s[2], -s[0], -s[1]};
        if (up == 'y') p = {s[0], -s[1], -s[2]};
        if (up == 'z') p = {s[0], -s[2], s[1]};
    }
}

struct Attempt {
    SimModel model;
    BuildCounts counts;
    int faces_dropped = 0;
};

Attempt Build(SourceMesh mesh, int grid, const Options& options) {
    Attempt attempt;
    if (grid > 0) ClusterPoints(mesh, grid);
    attempt.faces_dropped = CleanFaces(mesh);
    attempt.model = BuildModel(mesh, {options.size, options.colour, options.shade}, attempt.counts);
    return attempt;
}

bool Fits(const SimModel& model, std::string& reason) {
    return ModelFits(static_cast<long>(model.points.size()), static_cast<long>(model.edges.size()),
                     static_cast<long>(model.faces.size()), reason);
}

// The finest grid whose simplified mesh passes the test; the counts shrink
// as the grid coarsens, so a binary search over the grid size finds it.
template <typename Accept>
int FinestGrid(Accept accept) {
    int low = 1, high = kFinestGrid;
    if (!accept(low)) return 0;
    while (low < high) {
        const int mid = low + (high - low + 1) / 2;
        if (accept(mid)) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

// The mesh's largest extent along an axis, for a message.
std::string ExtentText(const SourceMesh& mesh) {
    double extent = 0;
    for (int axis = 0; axis < 3 && !mesh.points.empty(); ++axis) {
        double low = mesh.points[0][axis], high = low;
        for (const Vec3& p : mesh.points) {
            low = std::min(low, p[axis]);
            high = std::max(high, p[axis]);
        }
        extent = std::max(extent, high - low);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", extent);
    return text;
}

}  // namespace

bool Convert(const Options& options, Report& report, std::string& error) {
    SourceMesh mesh;
    if (!ImportScene(options.input, mesh, error)) {
        error = options.input + ": " + error;
        return false;
    }
    report.source_points = static_cast<long>(mesh.points.size()) + mesh.points_not_finite;
    report.points_not_finite = mesh.points_not_finite;
    TurnUpright(mesh, options.up);
    report.points_joined = WeldPoints(mesh);

    int grid = 0;
    if (options.max_points > 0 && static_cast<long>(mesh.points.size()) > options.max_points) {
        grid =
            FinestGrid([&](int cells) { return CountClusters(mesh, cells) <= options.max_points; });
        if (grid == 0) {
            error = "cannot simplify " + options.input + " to " +
                    std::to_string(options.max_points) + " points";
            return false;
        }
    }
    Attempt attempt = Build(mesh, grid, options);
    std::string reason;
    if (!Fits(attempt.model, reason) && options.simplify_to_fit && !attempt.model.points.empty()) {
        const int limit = grid > 0 ? grid : kFinestGrid;
        // Too coarse a grid collapses the mesh to nothing, so the search asks
        // only that nothing passes the store's room; the result is checked below.
        grid = FinestGrid([&](int cells) {
            const SimModel model = Build(mesh, cells, options).model;
            return cells <= limit && WithinRoom(static_cast<long>(model.points.size()),
                                                static_cast<long>(model.edges.size()),
                                                static_cast<long>(model.faces.size()));
        });
        if (grid > 0) attempt = Build(mesh, grid, options);
    }
    if (attempt.model.points.empty()) {
        error = options.input + ": no faces or lines to convert";
        // Faces there were: without area (or lines without length), or too small beside the
        // whole to stay faces once it is fitted.
        if (!mesh.polygons.empty() || !mesh.lines.empty())
            error += ": its " + std::to_string(mesh.polygons.size() + mesh.lines.size()) +
                     " faces and lines all have no area or length beside its extent of " +
                     ExtentText(mesh) + " units";
        // Or every face and line was left out with a corner beyond any number (1e39, nan).
        else if (mesh.points_not_finite > 0)
            error += ": every face and line has a corner that is not a finite number (" +
                     std::to_string(mesh.points_not_finite) + " of its points)";
        return false;
    }
    if (!Fits(attempt.model, reason)) {
        error = options.input + ": " + reason +
                (options.simplify_to_fit ? "; no simplification of it fits"
                                         : "; --max-points N or --simplify makes a smaller model");
        return false;
    }
    if (!WriteModel(attempt.model, options.output, error)) return false;
    report.simplified = grid > 0;
    report.points = static_cast<long>(attempt.model.points.size());
    report.edges = static_cast<long>(attempt.model.edges.size());
    report.faces = static_cast<long>(attempt.model.faces.size());
    report.faces_dropped = attempt.faces_dropped;
    report.faces_split = attempt.counts.faces_split;
    report.points_unused = attempt.counts.points_unused;
    return true;
}

std::string Summary(const Options& options, const Report& report) {
    std::string line = "simconv: wrote " + options.output + ": " + std::to_string(report.points) +
                       " points, " + std::to_string(report.edges) + " edges, " +
                       std::to_string(report.faces) + " faces (from " +
                       std::to_string(report.source_points) +
                       " points: " + std::to_string(report.points_joined) + " joined";
    if (report.points_not_finite > 0)
        line += ", " + std::to_string(report.points_not_finite) +
                " left out as not finite, with their faces and lines";
    if (report.simplified) line += ", simplified";
    line += "; " + std::to_string(report.faces_split) + " faces split, " +
            std::to_string(report.faces_dropped) + " dropped)";
    return line;
}

}  // namespace simconv
