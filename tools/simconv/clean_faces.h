// Removes what cannot be drawn: repeated corners, faces that enclose no area,
// lines of one point, and faces that repeat another face.
#pragma once

#include "source_mesh.h"

namespace simconv {

// Returns how many polygons were dropped.
int CleanFaces(SourceMesh& mesh);

}  // namespace simconv
