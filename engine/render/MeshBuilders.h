// Procedural meshes for the low-poly look. Every builder returns a flat-shaded
// mesh (each face has its own vertices and its face normal) centred on the
// origin, coloured through vertex colours, with triangles wound so that the
// face normal is cross(b - a, c - a) and points out of the solid. Solids
// (box, cylinder, torus, wheel, capsule, sphere, extruded profile) are closed:
// every edge is shared by exactly two triangles.
#pragma once

#include "engine/render/Mesh.h"

#include <vector>

namespace sl {

enum class Axis { X, Y, Z };

inline const Vec4 kWhite{1.0f};

// A box of `size` (full extents). UVs run 0..1 on every face, upright on the side faces.
Mesh makeBox(const Vec3& size, const Vec4& color = kWhite);
// A capped cylinder of `length` along `axis`.
Mesh makeCylinder(float radius, float length, int segments = 12, Axis axis = Axis::Y, const Vec4& color = kWhite);
// A ring of `tubeRadius` swept at `ringRadius` around `axis`.
Mesh makeTorus(float ringRadius, float tubeRadius, int ringSegments = 16, int tubeSegments = 6, Axis axis = Axis::Z,
               const Vec4& color = kWhite);
// A bike wheel turning about `axis` (z by default): tyre, rim, three spokes
// (so a spinning wheel reads as spinning) and a hub. `radius` is the outer
// radius of the tyre, `width` the tyre's width.
Mesh makeWheel(float radius, float width, int segments = 16, const Vec4& tyreColor = Vec4(0.12f, 0.12f, 0.13f, 1.0f),
               const Vec4& rimColor = Vec4(0.75f, 0.76f, 0.8f, 1.0f), Axis axis = Axis::Z);
// A capsule of total `height` (caps included) along `axis`.
Mesh makeCapsule(float radius, float height, int segments = 12, Axis axis = Axis::Y, const Vec4& color = kWhite);
// A sphere with `segments` faces around and segments / 2 bands from pole to pole.
Mesh makeSphere(float radius, int segments = 12, const Vec4& color = kWhite);
// A one-sided rectangle in the x-y plane facing -z (towards the default camera).
Mesh makeQuad(const Vec2& size, const Vec4& color = kWhite);
// A one-sided rectangle in the x-z plane facing +y (ground, water).
Mesh makePlane(const Vec2& size, const Vec4& color = kWhite);

// A solid of revolution about y: `profile` holds (radius, y) points listed
// down the outside of the shape; points with radius 0 close the ends. A closed
// profile also joins its last point back to its first (a torus).
Mesh makeLathe(const std::vector<Vec2>& profile, int segments, bool closedProfile, const Vec4& color = kWhite);

// A course ground: the x-y `polyline` (x increasing, left to right) is the top
// surface; it is extruded along z over `depth` (centred on z = 0) and closed
// down to a flat floor `floorDepth` below its lowest point. The top faces get
// `topColor`; the front, back, ends and floor get `sideColor`, darkening towards
// the floor. Top UVs run along the surface in metres (u) and across it (v);
// side UVs are x and y in metres.
Mesh extrudeProfile(const std::vector<Vec2>& polyline, float depth, const Vec4& topColor, const Vec4& sideColor,
                    float floorDepth = 6.0f);

// Transforms positions and normals in place (normals by the inverse transpose);
// a mirroring transform flips the winding so faces stay outward.
void transformMesh(Mesh& mesh, const Mat4& transform);

// One piece of a merged mesh, placed by `transform`.
struct MeshPart {
    const Mesh* mesh = nullptr;
    Mat4 transform{1.0f};
};

enum class MergeSlots {
    Single,      // one material slot for everything
    OnePerPart,  // part i is drawn with material slot i
};

// Joins parts into one mesh (one draw call per slot), e.g. a bike from its pieces.
Mesh mergeMeshes(const std::vector<MeshPart>& parts, MergeSlots slots = MergeSlots::Single);

}  // namespace sl
