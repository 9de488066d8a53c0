// Reads a mesh file of any format assimp knows (OBJ, PLY, STL, OFF, glTF, ...).
#pragma once

#include <string>

#include "source_mesh.h"

namespace simconv {

// Fills mesh with every polygon and line of the file's scene, node
// transforms applied; returns false with a message in error on failure.
[[nodiscard]] bool ImportScene(const std::string& path, SourceMesh& mesh, std::string& error);

}  // namespace simconv
