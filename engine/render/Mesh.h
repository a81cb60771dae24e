// A CPU-side triangle mesh: per-vertex positions, normals, colours and texture
// coordinates, and a triangle index list. Meshes are plain data so headless runs
// and physics can build and read them with no GPU; the renderer uploads a mesh
// the first time it draws it and again whenever `version` changes.
//
// Invariants the renderer relies on: `normals`, `colors` and `uvs` are either
// empty (then defaults are used: flat face normals, white, zero) or exactly as
// long as `positions`; every index is < positions.size(); indices come in
// threes. `subMeshes` splits the index list into ranges, one per material slot;
// empty means the whole list uses slot 0.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sl {

// Axis-aligned box. An empty box has min > max.
struct Bounds {
    Vec3 min{1e30f};
    Vec3 max{-1e30f};

    bool empty() const { return min.x > max.x; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return empty() ? Vec3(0.0f) : max - min; }
    void include(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void include(const Bounds& b) {
        if (b.empty()) return;
        include(b.min);
        include(b.max);
    }
    // Bounds of this box after an affine transform (the eight corners).
    Bounds transformed(const Mat4& m) const;
};

// A range of the index list drawn with one material slot.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> colors;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    std::uint64_t version = 1;  // bump (or call changed()) after editing
    // Scenery built once and never read again: once the renderer has its GPU
    // copy, the vertex and index arrays are emptied (sub-mesh ranges and the
    // name stay). Such a mesh must not be edited afterwards.
    bool drawOnly = false;

    void changed() { ++version; }
    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    Bounds bounds() const;
    // Number of material slots the mesh uses (at least 1).
    size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    // The index range of a slot; slot 0 of a mesh without sub-meshes is everything.
    SubMesh subMesh(size_t slot) const;
    // Multiplies every vertex colour by `tint` (fills white first if uncoloured).
    void tint(const Vec4& tint);
    // Appends `other` with its indices shifted. Two single-slot meshes give a
    // single-slot mesh; otherwise the slots of `other` follow this mesh's slots.
    void append(const Mesh& other);
};

// The low-poly look: every triangle gets its own three vertices and its face
// normal, so lighting is constant across each face. Colours, uvs and sub-mesh
// ranges carry over.
Mesh flatShaded(const Mesh& mesh);

// Per-face normals of a mesh without normals, or smooth normals averaged over
// shared vertices when `smooth` is true. Resizes `normals` to match.
void computeNormals(Mesh& mesh, bool smooth = false);

}  // namespace sl
