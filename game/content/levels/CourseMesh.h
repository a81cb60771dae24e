// Triangle meshes of the course, as plain vectors that the renderer and a
// static triangle-mesh collider can both take. The ground is one mesh: the
// riding surface extruded across z in [-kGroundHalfWidth, kGroundHalfWidth], a
// front face (z = -kGroundHalfWidth, towards the camera) down to the floor with
// a lighter band under its edge, end walls where the ground stops, and pit
// floors under gaps, bridges and platforms. Each deck (bridge or platform) is
// a slab of its own.
//
// Invariants: flat-shaded (every triangle has its own vertices, all with the
// face normal); positions, normals and colours are equally long; every index
// is in range; each triangle winds counter-clockwise seen from the side its
// normal points to, that is (b - a) x (c - a) points along the normal.
// Colours are display RGB in [0, 1] with alpha 1.
//
// Each piece also has a collision mesh: the drawn triangles a body on the
// riding line can touch (tops, stair risers, end walls, pit floors, a deck's
// underside and ends, a bridge's posts and rail), the very same triangles in
// the same order and winding, indexed with equal positions welded into one
// vertex. The faces towards the camera (the ground's front face and the band
// under its edge, a deck's near side) are drawn only: the bike rides at z = 0,
// far from them, and they were most of the triangles a collider had to sort.
#pragma once

#include "engine/math/Math.h"
#include "game/content/levels/CourseProfile.h"
#include "game/content/levels/LevelData.h"

#include <cstdint>
#include <vector>

namespace levels {

inline constexpr float kGroundHalfWidth = 3.0f;
inline constexpr float kBridgeHalfWidth = 1.6f;
inline constexpr float kPlatformHalfWidth = 2.0f;

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> colors;
    std::vector<std::uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
};

// Invariants: every index is in range, no two positions are equal, every
// position is used.
struct CollisionMesh {
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
};

// The drawn and the collision mesh of one piece, made in one pass.
struct PieceMeshes {
    MeshData drawn;
    CollisionMesh collision;
};

PieceMeshes buildGroundMeshes(const CourseProfile& profile, Theme theme);
PieceMeshes buildDeckMeshes(const Stretch& deck, Theme theme);

// The base colour of a surface look, before the per-facet shading.
Vec4 lookColor(Look look, Theme theme);
// The colour of the front face under a surface of this look: its lip on a deck.
Vec4 faceColor(Look look, Theme theme);

}  // namespace levels
