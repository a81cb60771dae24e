/*
 * Builds simple solids and flat shapes as CPU-side meshes, and places and merges them. Most round
 * shapes are a profile of (radius, y) points that makeLathe() turns about +y; orient() then tips
 * the result onto the requested axis. A wheel is put together from such shapes with mergeMeshes().
 * Winding carries the facing throughout, so the order of profile points and quad corners matters,
 * and mirroring transforms have to swap it back.
 */
#include "engine/render/MeshBuilders.h"

#include "engine/render/detail/MeshWriter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace sl {

using detail::MeshWriter;

namespace {

// Builders model shapes about +y; this turns +y onto the requested axis.
Mat4 axisFromY(Axis axis) {
    // A turn of -90 degrees about z takes +y to +x, and +90 degrees about x takes +y to +z.
    switch (axis) {
        case Axis::X: return glm::rotate(Mat4(1.0f), -kPi / 2.0f, Vec3(0, 0, 1));
        case Axis::Z: return glm::rotate(Mat4(1.0f), kPi / 2.0f, Vec3(1, 0, 0));
        case Axis::Y: break;
    }
    return Mat4(1.0f);
}

Mesh orient(Mesh mesh, Axis axis) {
    if (axis != Axis::Y) transformMesh(mesh, axisFromY(axis));
    return mesh;
}

}  // namespace

Mesh makeBox(const Vec3& size, const Vec4& color) {
    Mesh mesh;
    mesh.name = "Box";
    MeshWriter out(mesh);
    const Vec3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes u, v with u x v = normal; the
    // texture's up is +y on the side faces and +z on the top and bottom.
    struct Face {
        Vec3 n, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        // The normal has one non-zero component, so the product moves the centre out by the half
        // size on that axis alone.
        const Vec3 c = f.n * h;
        const Vec3 u = f.u * h;
        const Vec3 v = f.v * h;
        // As u x v is the normal, this order makes cross(b - a, c - a) point out of the box.
        const Vec3 corners[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
        const Vec3 up = std::abs(f.n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        const Vec3 right = glm::cross(f.n, up);
        Vec2 uv[4];
        for (int i = 0; i < 4; ++i) {
            // Brings the corner to -1..1 on each in-plane axis; the lower limit avoids dividing by
            // zero for a box with no thickness. On the +z face `right` is -x, so corner (h.x, h.y)
            // gets uv (0, 0) and (-h.x, -h.y) gets (1, 1).
            const Vec3 d = (corners[i] - c) / glm::max(h, Vec3(1e-6f));
            uv[i] = Vec2(0.5f + 0.5f * glm::dot(d, right), 0.5f - 0.5f * glm::dot(d, up));
        }
        out.quad(corners[0], corners[1], corners[2], corners[3], color, uv[0], uv[1], uv[2], uv[3]);
    }
    return mesh;
}

// For faces that point outwards, the profile must run downwards along the outside, and a closed
// one back up along the inside; the reverse order turns the surface inside out. Fewer than two
// points give a mesh with a name and no triangles.
Mesh makeLathe(const std::vector<Vec2>& profile, int segments, bool closedProfile, const Vec4& color) {
    Mesh mesh;
    mesh.name = "Lathe";
    segments = std::max(segments, 3);
    const size_t rows = profile.size();
    if (rows < 2) return mesh;
    MeshWriter out(mesh);
    auto point = [&](size_t row, int i) {
        // The remainder makes the last column reuse angle 0 exactly, so rounding leaves no gap at
        // the seam. The row wraps in the same way, to join a closed profile's end to its start.
        const float angle = 2.0f * kPi * static_cast<float>(i % segments) / static_cast<float>(segments);
        const Vec2 p = profile[row % rows];
        return Vec3(p.x * std::cos(angle), p.y, p.x * std::sin(angle));
    };
    // Four points give three bands when open and four when closed.
    const size_t bands = closedProfile ? rows : rows - 1;
    for (size_t r = 0; r < bands; ++r) {
        const float v0 = static_cast<float>(r) / static_cast<float>(bands);
        const float v1 = static_cast<float>(r + 1) / static_cast<float>(bands);
        for (int i = 0; i < segments; ++i) {
            const float u0 = static_cast<float>(i) / static_cast<float>(segments);
            // Not wrapped, so with 4 segments the last column runs from 0.75 to 1 and the texture
            // does not run backwards across it.
            const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
            // a: lower row here, b: upper row here, c: upper row next, d: lower row next.
            out.quad(point(r + 1, i), point(r, i), point(r, i + 1), point(r + 1, i + 1), color, Vec2(u0, v1),
                     Vec2(u0, v0), Vec2(u1, v0), Vec2(u1, v1));
        }
    }
    return mesh;
}

Mesh makeCylinder(float radius, float length, int segments, Axis axis, const Vec4& color) {
    const float h = length * 0.5f;
    // The three bands are the top cap, the side and the bottom cap. Points of radius 0 lie on the
    // axis, so each cap quad has two corners in the same place.
    Mesh mesh = makeLathe({{0.0f, h}, {radius, h}, {radius, -h}, {0.0f, -h}}, segments, false, color);
    mesh.name = "Cylinder";
    return orient(std::move(mesh), axis);
}

Mesh makeTorus(float ringRadius, float tubeRadius, int ringSegments, int tubeSegments, Axis axis, const Vec4& color) {
    // makeLathe() only raises the number of segments around the ring, so the tube needs its own
    // minimum.
    tubeSegments = std::max(tubeSegments, 3);
    std::vector<Vec2> profile;
    // Clockwise in the (radius, y) plane from the outermost point: down the
    // outside, up the inside; starting there keeps the full outer radius.
    for (int j = 0; j < tubeSegments; ++j) {
        // The minus sign gives the clockwise order. A ring of 1 with a tube of 0.25 and 4 segments
        // gives (1.25, 0), (1, -0.25), (0.75, 0), (1, 0.25).
        const float a = -2.0f * kPi * static_cast<float>(j) / static_cast<float>(tubeSegments);
        profile.emplace_back(ringRadius + tubeRadius * std::cos(a), tubeRadius * std::sin(a));
    }
    Mesh mesh = makeLathe(profile, ringSegments, true, color);
    mesh.name = "Torus";
    return orient(std::move(mesh), axis);
}

Mesh makeSphere(float radius, int segments, const Vec4& color) {
    segments = std::max(segments, 4);
    // Eight segments give 4 bands, with rows at 0, 45, 90, 135 and 180 degrees from the top.
    const int bands = std::max(segments / 2, 2);
    std::vector<Vec2> profile;
    for (int j = 0; j <= bands; ++j) {
        const float phi = kPi * static_cast<float>(j) / static_cast<float>(bands);
        // The poles are set to 0 outright, because the sine of a rounded pi is not exactly 0 and
        // would leave a tiny hole.
        profile.emplace_back(j == 0 || j == bands ? 0.0f : radius * std::sin(phi), radius * std::cos(phi));
    }
    Mesh mesh = makeLathe(profile, segments, false, color);
    mesh.name = "Sphere";
    return mesh;
}

Mesh makeCapsule(float radius, float height, int segments, Axis axis, const Vec4& color) {
    segments = std::max(segments, 4);
    // `height` includes both caps: height 2 and radius 0.5 give a half body of 0.5 and ends at 1
    // and -1. A height below twice the radius leaves a sphere, taller than asked.
    const float halfBody = std::max(height * 0.5f - radius, 0.0f);
    const int capBands = std::max(segments / 4, 1);
    std::vector<Vec2> profile;
    for (int j = 0; j <= capBands; ++j) {  // top cap, pole to equator
        const float phi = 0.5f * kPi * static_cast<float>(j) / static_cast<float>(capBands);
        profile.emplace_back(j == 0 ? 0.0f : radius * std::sin(phi), halfBody + radius * std::cos(phi));
    }
    // The equator is added a second time, lower by the body length, and the band between the two
    // equator rows is the straight side.
    for (int j = 0; j <= capBands; ++j) {  // bottom cap, equator to pole
        const float phi = 0.5f * kPi + 0.5f * kPi * static_cast<float>(j) / static_cast<float>(capBands);
        profile.emplace_back(j == capBands ? 0.0f : radius * std::sin(phi), -halfBody + radius * std::cos(phi));
    }
    Mesh mesh = makeLathe(profile, segments, false, color);
    mesh.name = "Capsule";
    return orient(std::move(mesh), axis);
}

Mesh makeWheel(float radius, float width, int segments, const Vec4& tyreColor, const Vec4& rimColor, Axis axis) {
    // Radius 0.5 and width 0.2 give a tube of min(0.1, 0.11) = 0.1, a tyre ring of 0.4 and a rim
    // ring of 0.31. Taking the tube off the radius keeps the tyre's outer edge at `radius`.
    const float tube = std::min(width * 0.5f, radius * 0.22f);
    const float tyreRing = radius - tube;
    const float rimRing = tyreRing - tube * 0.9f;
    const Mesh tyre = makeTorus(tyreRing, tube, segments, 6, Axis::Y, tyreColor);
    const Mesh rim = makeTorus(rimRing, tube * 0.3f, segments, 4, Axis::Y, rimColor);
    const Mesh hub = makeCylinder(radius * 0.16f, width * 0.9f, 8, Axis::Y, rimColor);
    // Spans the full rim diameter, so the three turns of 0, 60 and 120 degrees below look like six
    // spokes.
    const Mesh spoke = makeBox(Vec3(rimRing * 2.0f, tube * 0.25f, tube * 0.5f), rimColor);
    // The parts point to the local meshes, which therefore have to live until mergeMeshes()
    // returns. They are modelled about +y and turned together at the end.
    std::vector<MeshPart> parts{{&tyre, Mat4(1.0f)}, {&rim, Mat4(1.0f)}, {&hub, Mat4(1.0f)}};
    for (int i = 0; i < 3; ++i) {
        parts.push_back({&spoke, glm::rotate(Mat4(1.0f), kPi * static_cast<float>(i) / 3.0f, Vec3(0, 1, 0))});
    }
    Mesh mesh = mergeMeshes(parts);
    mesh.name = "Wheel";
    return orient(std::move(mesh), axis);
}

Mesh makeQuad(const Vec2& size, const Vec4& color) {
    Mesh mesh;
    mesh.name = "Quad";
    const Vec2 h = size * 0.5f;
    // In this corner order cross(b - a, c - a) points along -z.
    MeshWriter(mesh).quad(Vec3(-h.x, -h.y, 0), Vec3(-h.x, h.y, 0), Vec3(h.x, h.y, 0), Vec3(h.x, -h.y, 0), color);
    return mesh;
}

Mesh makePlane(const Vec2& size, const Vec4& color) {
    Mesh mesh;
    mesh.name = "Plane";
    const Vec2 h = size * 0.5f;
    // Here the same product points along +y. The top of the texture, v = 0, lies on the +z edge.
    MeshWriter(mesh).quad(Vec3(-h.x, 0, -h.y), Vec3(-h.x, 0, h.y), Vec3(h.x, 0, h.y), Vec3(h.x, 0, -h.y), color,
                          Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1));
    return mesh;
}

void transformMesh(Mesh& mesh, const Mat4& transform) {
    // The inverse transpose keeps normals square to the surface under uneven scaling: stretching x
    // by 2 scales the normal's x by 0.5. It needs an invertible transform, so no axis may be
    // scaled to zero.
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(transform)));
    for (Vec3& p : mesh.positions) p = Vec3(transform * Vec4(p, 1.0f));
    for (Vec3& n : mesh.normals) {
        const Vec3 t = normalMatrix * n;
        const float len = glm::length(t);
        n = len > 1e-12f ? t / len : n;
    }
    // A negative determinant means mirroring, which reverses the winding; swapping two corners of
    // each triangle turns the faces outwards again.
    if (glm::determinant(Mat3(transform)) < 0.0f) {
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
    mesh.changed();
}

namespace {

// Appends `part` placed by `transform` to `merged`: what transformMesh on a
// copy and then Mesh::append give, without the copy.
void appendPlaced(Mesh& merged, const Mesh& part, const Mat4& transform) {
    const size_t oldCount = merged.positions.size();
    const size_t count = part.positions.size();
    const auto base = static_cast<std::uint32_t>(oldCount);
    // Attribute arrays stay as long as the positions whenever either side has them.
    auto fill = [&](auto& mine, const auto& theirs, auto defaultValue, auto place) {
        if (mine.empty() && theirs.empty()) return;
        mine.resize(oldCount, defaultValue);
        if (theirs.size() == count) {
            for (const auto& value : theirs) mine.push_back(place(value));
        } else {
            // Without a matching array the part gets defaults, which are not passed through
            // `place`: such normals stay +y however the part is turned.
            mine.resize(oldCount + count, defaultValue);
        }
    };
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(transform)));
    fill(merged.normals, part.normals, Vec3(0.0f, 1.0f, 0.0f), [&](const Vec3& n) {
        const Vec3 t = normalMatrix * n;
        const float len = glm::length(t);
        return len > 1e-12f ? t / len : n;
    });
    fill(merged.colors, part.colors, Vec4(1.0f), [](const Vec4& c) { return c; });
    fill(merged.uvs, part.uvs, Vec2(0.0f), [](const Vec2& uv) { return uv; });
    for (const Vec3& p : part.positions) merged.positions.push_back(Vec3(transform * Vec4(p, 1.0f)));

    // A mirroring transform flips the winding of every whole triangle.
    const bool mirrored = glm::determinant(Mat3(transform)) < 0.0f;
    const size_t size = part.indices.size();
    for (size_t i = 0; i < size; ++i) {
        size_t from = i;
        // Reads the second and third corner in swapped order: positions 3, 4, 5 take from 3, 5, 4.
        // Leftover indices that do not make a whole triangle keep their order.
        if (mirrored && i / 3 * 3 + 2 < size) from = i % 3 == 1 ? i + 1 : i % 3 == 2 ? i - 1 : i;
        merged.indices.push_back(base + part.indices[from]);
    }
}

}  // namespace

// Sizes the arrays in a first pass and fills them in a second. Sub-mesh ranges inside a part are
// not carried over: a part becomes one range, or the whole result a single slot.
Mesh mergeMeshes(const std::vector<MeshPart>& parts, MergeSlots slots) {
    Mesh merged;
    merged.name = "Merged";
    size_t vertices = 0;
    size_t indices = 0;
    for (const MeshPart& part : parts) {
        if (!part.mesh) continue;
        vertices += part.mesh->positions.size();
        indices += part.mesh->indices.size();
    }
    merged.positions.reserve(vertices);
    merged.indices.reserve(indices);
    // Takes a pointer to a member, so one test serves the three attribute arrays. An attribute
    // that no part has stays empty in the result.
    auto any = [&](auto attribute) {
        return std::any_of(parts.begin(), parts.end(),
                           [&](const MeshPart& p) { return p.mesh && !(p.mesh->*attribute).empty(); });
    };
    if (any(&Mesh::normals)) merged.normals.reserve(vertices);
    if (any(&Mesh::colors)) merged.colors.reserve(vertices);
    if (any(&Mesh::uvs)) merged.uvs.reserve(vertices);
    std::vector<SubMesh> ranges;
    ranges.reserve(parts.size());
    for (const MeshPart& part : parts) {
        // Read before the part is added, so the growth since then is its index count. A null mesh
        // adds nothing and gets a range of length 0.
        const auto first = static_cast<std::uint32_t>(merged.indices.size());
        if (part.mesh) appendPlaced(merged, *part.mesh, part.transform);
        // Every part owns a slot, an empty one too, so slot i is always part i.
        ranges.push_back({first, static_cast<std::uint32_t>(merged.indices.size()) - first});
    }
    merged.subMeshes = slots == MergeSlots::OnePerPart ? std::move(ranges) : std::vector<SubMesh>{};
    merged.version = 1;
    return merged;
}

}  // namespace sl
