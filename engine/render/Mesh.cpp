/*
 * Measures, edits and combines CPU-side meshes, and works out their normals in two ways.
 * flatShaded() builds a new mesh with split vertices, while computeNormals() keeps the vertices
 * and fills the normals in place. The functions that edit a mesh in place end with changed(),
 * which is how a holder of an older copy can tell that it is stale.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace sl {

Bounds Bounds::transformed(const Mat4& m) const {
    Bounds out;
    // The corners of an empty box lie at 1e30 and -1e30 and would turn into a huge box that is not
    // empty.
    if (empty()) return out;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose min or max per axis: i = 5 (binary 101) gives max.x, min.y, max.z.
        const Vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        out.include(Vec3(m * Vec4(corner, 1.0f)));
    }
    return out;
}

Bounds Mesh::bounds() const {
    Bounds b;
    for (const Vec3& p : positions) b.include(p);
    return b;
}

// A slot past the end gives a range of zero indices, not an error.
SubMesh Mesh::subMesh(size_t slot) const {
    if (subMeshes.empty()) {
        return slot == 0 ? SubMesh{0, static_cast<std::uint32_t>(indices.size())} : SubMesh{};
    }
    return slot < subMeshes.size() ? subMeshes[slot] : SubMesh{};
}

void Mesh::tint(const Vec4& t) {
    if (colors.size() != positions.size()) colors.assign(positions.size(), Vec4(1.0f));
    for (Vec4& c : colors) c *= t;
    changed();
}

void Mesh::append(const Mesh& other) {
    // Taken before anything grows: with 4 vertices here, index 2 of `other` becomes 6.
    const auto base = static_cast<std::uint32_t>(positions.size());
    const auto firstIndex = static_cast<std::uint32_t>(indices.size());
    const size_t oldCount = positions.size();
    auto fill = [&](auto& mine, const auto& theirs, auto defaultValue) {
        // Keep attribute arrays the same length as positions whenever either side has them.
        if (mine.empty() && theirs.empty()) return;
        // Fills the gap for the vertices already here. When 3 coloured vertices join 4 uncoloured
        // ones, 4 whites go in first, so the new colours line up with vertices 4 to 6.
        mine.resize(oldCount, defaultValue);
        if (theirs.size() == other.positions.size()) {
            mine.insert(mine.end(), theirs.begin(), theirs.end());
        } else {
            mine.resize(oldCount + other.positions.size(), defaultValue);
        }
    };
    fill(normals, other.normals, Vec3(0.0f, 1.0f, 0.0f));
    fill(colors, other.colors, Vec4(1.0f));
    fill(uvs, other.uvs, Vec2(0.0f));
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());

    for (std::uint32_t i : other.indices) indices.push_back(base + i);
    if (subMeshes.empty() && other.subMeshes.empty()) {
        // Both single-slot: the result stays single-slot.
    } else {
        // The indices already here become slot 0. That holds for an empty mesh too, so appending a
        // two-slot mesh to it gives three slots, the first with no indices.
        if (subMeshes.empty()) subMeshes.push_back({0, firstIndex});
        if (other.subMeshes.empty()) {
            subMeshes.push_back({firstIndex, static_cast<std::uint32_t>(other.indices.size())});
        } else {
            for (const SubMesh& s : other.subMeshes) subMeshes.push_back({firstIndex + s.firstIndex, s.indexCount});
        }
    }
    changed();
}

namespace {

Vec3 faceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle without area has no direction of its own and gets +y, which avoids a division by
    // zero.
    return len > 1e-12f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace

Mesh flatShaded(const Mesh& mesh) {
    Mesh out;
    out.name = mesh.name;
    out.subMeshes = mesh.subMeshes;  // triangle i keeps index range 3i..3i+2
    // Drops an incomplete last triangle: 8 indices give 6.
    const size_t count = mesh.indices.size() / 3 * 3;
    const bool hasColors = mesh.colors.size() == mesh.positions.size() && !mesh.colors.empty();
    const bool hasUvs = mesh.uvs.size() == mesh.positions.size() && !mesh.uvs.empty();
    out.positions.reserve(count);
    out.normals.reserve(count);
    out.indices.reserve(count);
    if (hasColors) out.colors.reserve(count);
    if (hasUvs) out.uvs.reserve(count);
    for (size_t t = 0; t < count; t += 3) {
        const std::uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
        const Vec3 n = faceNormal(mesh.positions[i0], mesh.positions[i1], mesh.positions[i2]);
        for (std::uint32_t i : {i0, i1, i2}) {
            out.indices.push_back(static_cast<std::uint32_t>(out.positions.size()));
            out.positions.push_back(mesh.positions[i]);
            out.normals.push_back(n);
            if (hasColors) out.colors.push_back(mesh.colors[i]);
            if (hasUvs) out.uvs.push_back(mesh.uvs[i]);
        }
    }
    return out;
}

void computeNormals(Mesh& mesh, bool smooth) {
    mesh.normals.assign(mesh.positions.size(), Vec3(0.0f));
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
        const Vec3 n = faceNormal(mesh.positions[i0], mesh.positions[i1], mesh.positions[i2]);
        for (std::uint32_t i : {i0, i1, i2}) {
            // Smooth sums unit normals, so a large face weighs no more than a small one. Otherwise
            // a shared vertex keeps the normal of the last triangle that uses it; flatShaded() is
            // the one that splits vertices.
            mesh.normals[i] = smooth ? mesh.normals[i] + n : n;
        }
    }
    for (Vec3& n : mesh.normals) {
        const float len = glm::length(n);
        // Vertices that no triangle uses, or whose face normals cancel out, also get +y.
        n = len > 1e-12f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
    }
    mesh.changed();
}

}  // namespace sl
