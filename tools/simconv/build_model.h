// Turns a cleaned source mesh into a model: edges derived once each, faces
// of more than six corners split, unused points left out, the whole centred
// and scaled.
#pragma once

#include "sim_model.h"
#include "source_mesh.h"

namespace simconv {

struct BuildCounts {
    int faces_split = 0;    // source polygons of more than six corners
    int points_unused = 0;  // points no face or line refers to
};

struct BuildStyle {
    double size = 12.0;        // the largest extent of the written model
    int fallback_colour = 15;  // for faces and lines the file gave no colour
    bool shade = false;        // shade uncoloured faces by the way they face instead
};

[[nodiscard]] SimModel BuildModel(const SourceMesh& mesh, const BuildStyle& style,
                                  BuildCounts& counts);

// Splits a polygon into pieces of at most six corners that fan out from its
// first corner; each piece shares one side with the next.
[[nodiscard]] std::vector<std::vector<int>> SplitPolygon(const std::vector<int>& corners);

}  // namespace simconv
