// The area vector of a polygon of the source mesh.
#pragma once

#include <cstddef>
#include <vector>

#include "source_mesh.h"

namespace simconv {

// Twice the polygon's area along its normal (Newell's method), which also
// works for polygons that are not quite planar.
[[nodiscard]] Vec3 AreaVector(const SourceMesh& mesh, const std::vector<int>& corners);

}  // namespace simconv
