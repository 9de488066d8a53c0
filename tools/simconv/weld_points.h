// Joins points that lie at exactly the same place, so that faces which share
// a corner in space also share it in the model (and their edges are one edge).
#pragma once

#include "source_mesh.h"

namespace simconv {

// Renumbers the polygons and lines onto one point per position and drops
// the duplicates; returns how many points were joined into others.
int WeldPoints(SourceMesh& mesh);

// Replaces every point by its entry in remap (a point number of new_points)
// in all polygons and lines, and makes new_points the mesh's points.
void RemapPoints(SourceMesh& mesh, const std::vector<int>& remap, std::vector<Vec3> new_points);

}  // namespace simconv
