// Simplifies a mesh by merging all points that fall into one cell of a
// regular grid into their mean: the coarser the grid, the fewer the points.
#pragma once

#include "source_mesh.h"

namespace simconv {

// Merges the points on a grid of `cells` cells along the mesh's longest side
// (cells >= 1); faces and lines that collapse are left for CleanFaces.
void ClusterPoints(SourceMesh& mesh, int cells);

// The number of points ClusterPoints(mesh, cells) would leave.
[[nodiscard]] int CountClusters(const SourceMesh& mesh, int cells);

}  // namespace simconv
