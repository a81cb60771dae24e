// Builds Bullet shapes from the engine's collider descriptions. Only
// engine/physics .cpp files include this.
#pragma once

#include "engine/physics/ColliderShape.h"
#include "engine/physics/detail/ShapeStore.h"

#include <memory>

class btCollisionShape;

namespace sl::detail {

// A shape for `shape` with `scale` baked in (centre excluded: the caller places
// it). `forDynamicBody` turns triangle meshes into convex hulls. Null, with one
// log line naming `owner`, for a shape that cannot be built. Mesh data goes
// into `store`.
std::unique_ptr<btCollisionShape> buildShape(const ColliderShape& shape, const Vec3& scale, bool forDynamicBody,
                                             ShapeStore& store, const char* owner);

// Volume in cubic metres of a built convex shape (boxes, balls, capsules and
// cylinders exactly, hulls by their bounding box); 0 for meshes.
float shapeVolume(const ColliderShape& shape, const Vec3& scale);
// Centre of the solid relative to the shape's own origin (non-zero for hulls).
Vec3 shapeCentroid(const ColliderShape& shape, const Vec3& scale);

}  // namespace sl::detail
