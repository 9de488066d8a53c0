/*
 * Sums one term per polygon edge, taken from its two end points, into a vector whose direction
 * follows the corner order; reversing the corners flips its sign.
 */
#include "polygon_area.h"

namespace simconv {

Vec3 AreaVector(const SourceMesh& mesh, const std::vector<int>& corners) {
    Vec3 n{0.0, 0.0, 0.0};
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec3& p = mesh.points[static_cast<size_t>(corners[i])];
        // The modulo pairs the last corner with the first, closing the outline.
        const Vec3& q = mesh.points[static_cast<size_t>(corners[(i + 1) % corners.size()])];
        n[0] += (p[1] - q[1]) * (p[2] + q[2]);
        n[1] += (p[2] - q[2]) * (p[0] + q[0]);
        n[2] += (p[0] - q[0]) * (p[1] + q[1]);
    }
    return n;
}

}  // namespace simconv
