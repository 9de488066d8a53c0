// The mesh as imported, before it becomes a model: points, polygons and lines
// with their colours as the source file gave them.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace simconv {

using Vec3 = std::array<double, 3>;

// A colour from the source file, 0..1 per channel; known is false where the
// file gave none, so the user's default colour applies.
struct SourceColour {
    double r = 1.0, g = 1.0, b = 1.0;
    bool known = false;
};

struct SourcePolygon {
    std::vector<int> corners;
    SourceColour colour;
};

struct SourceLine {
    int a = 0, b = 0;
    SourceColour colour;
};

struct SourceMesh {
    std::vector<Vec3> points;
    std::vector<SourcePolygon> polygons;
    std::vector<SourceLine> lines;
    // Vertices of the file that are no finite number (NaN, infinite, or too large for the
    // importer's floats): left out, with every polygon and line that uses one.
    int points_not_finite = 0;
};

}  // namespace simconv
