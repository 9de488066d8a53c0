#include "import_scene.h"

#include <cmath>
#include <vector>

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <sys/stat.h>

#include "plausible_counts.h"

namespace simconv {
namespace {

// The colour a material gives its faces, if it gives one at all: assimp
// invents a grey material for files without materials (named as its default
// material, or, for OFF files, with no name), which must not be taken for the
// file's own choice.
SourceColour MaterialColour(const aiMaterial* material) {
    SourceColour colour;
    if (material == nullptr) return colour;
    aiColor4D c;
    if (material->Get(AI_MATKEY_BASE_COLOR, c) == AI_SUCCESS) return {c.r, c.g, c.b, true};
    aiString name;
    if (material->Get(AI_MATKEY_NAME, name) != AI_SUCCESS || name.length == 0 ||
        name == aiString(AI_DEFAULT_MATERIAL_NAME)) {
        return colour;
    }
    if (material->Get(AI_MATKEY_COLOR_DIFFUSE, c) == AI_SUCCESS) colour = {c.r, c.g, c.b, true};
    return colour;
}

SourceColour CornerAverage(const aiMesh* m, const aiFace& face) {
    SourceColour colour{0.0, 0.0, 0.0, true};
    for (unsigned i = 0; i < face.mNumIndices; ++i) {
        const aiColor4D& c = m->mColors[0][face.mIndices[i]];
        colour.r += c.r;
        colour.g += c.g;
        colour.b += c.b;
    }
    colour.r /= face.mNumIndices;
    colour.g /= face.mNumIndices;
    colour.b /= face.mNumIndices;
    return colour;
}

}  // namespace

bool ImportScene(const std::string& path, SourceMesh& mesh, std::string& error) {
    // The importer measures a file and reads parts of it more than once: from a FIFO or a
    // device it would find nothing and blame the format.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // Of a folder, the importer would look for a reader of its format.
        error = S_ISDIR(st.st_mode)
                    ? "a folder, not a mesh file"
                    : "not a regular file (a FIFO or a device); simconv reads models from files";
        return false;
    }
    // The importer reserves room for the counts a header promises before it reads a single vertex.
    if (!PlausibleCounts(path, error)) return false;
    Assimp::Importer importer;
    // No triangulation: quads and other polygons stay whole, faces of more
    // than six corners are split by the converter itself.
    const aiScene* scene =
        importer.ReadFile(path, aiProcess_PreTransformVertices | aiProcess_ValidateDataStructure);
    if (scene == nullptr) {
        error = importer.GetErrorString();
        if (error.empty()) error = "cannot read the file";
        return false;
    }
    for (unsigned mi = 0; mi < scene->mNumMeshes; ++mi) {
        const aiMesh* m = scene->mMeshes[mi];
        // Each vertex's number among the points, or -1 for one that is no finite number.
        std::vector<int> number(m->mNumVertices, -1);
        for (unsigned v = 0; v < m->mNumVertices; ++v) {
            const aiVector3D& p = m->mVertices[v];
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                ++mesh.points_not_finite;
                continue;
            }
            number[v] = static_cast<int>(mesh.points.size());
            mesh.points.push_back({p.x, p.y, p.z});
        }
        const auto finite = [&number](const aiFace& face) {
            for (unsigned i = 0; i < face.mNumIndices; ++i)
                if (number[face.mIndices[i]] < 0) return false;
            return true;
        };
        const SourceColour material = m->mMaterialIndex < scene->mNumMaterials
                                          ? MaterialColour(scene->mMaterials[m->mMaterialIndex])
                                          : SourceColour{};
        const bool vertex_colours = m->HasVertexColors(0);
        for (unsigned f = 0; f < m->mNumFaces; ++f) {
            const aiFace& face = m->mFaces[f];
            if (!finite(face)) continue;
            const SourceColour colour =
                vertex_colours && face.mNumIndices > 0 ? CornerAverage(m, face) : material;
            if (face.mNumIndices == 2) {
                mesh.lines.push_back({number[face.mIndices[0]], number[face.mIndices[1]], colour});
            } else if (face.mNumIndices >= 3) {
                SourcePolygon polygon;
                polygon.colour = colour;
                for (unsigned i = 0; i < face.mNumIndices; ++i)
                    polygon.corners.push_back(number[face.mIndices[i]]);
                mesh.polygons.push_back(std::move(polygon));
            }
            // Single-index faces are loose points: they take no part in edges or faces.
        }
    }
    return true;
}

}  // namespace simconv
