#include "import_scene.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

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
        const int base = static_cast<int>(mesh.points.size());
        for (unsigned v = 0; v < m->mNumVertices; ++v) {
            mesh.points.push_back({m->mVertices[v].x, m->mVertices[v].y, m->mVertices[v].z});
        }
        const SourceColour material = m->mMaterialIndex < scene->mNumMaterials
                                          ? MaterialColour(scene->mMaterials[m->mMaterialIndex])
                                          : SourceColour{};
        const bool vertex_colours = m->HasVertexColors(0);
        for (unsigned f = 0; f < m->mNumFaces; ++f) {
            const aiFace& face = m->mFaces[f];
            const SourceColour colour =
                vertex_colours && face.mNumIndices > 0 ? CornerAverage(m, face) : material;
            if (face.mNumIndices == 2) {
                mesh.lines.push_back({base + static_cast<int>(face.mIndices[0]),
                                      base + static_cast<int>(face.mIndices[1]), colour});
            } else if (face.mNumIndices >= 3) {
                SourcePolygon polygon;
                polygon.colour = colour;
                for (unsigned i = 0; i < face.mNumIndices; ++i)
                    polygon.corners.push_back(base + static_cast<int>(face.mIndices[i]));
                mesh.polygons.push_back(std::move(polygon));
            }
            // Single-index faces are loose points: they take no part in edges or faces.
        }
    }
    return true;
}

}  // namespace simconv
