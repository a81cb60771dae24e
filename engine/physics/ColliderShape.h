// A collider's geometry in its object's local space, before the object's scale:
// plain numbers the physics world turns into its own shapes. Each collider type
// fills the fields of its kind and leaves the rest alone.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sl {

enum class ShapeAxis { X, Y, Z };

// Vertices and triangle indices shared by a mesh collider and the world.
struct TriangleMeshData {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, each < vertices.size()
};

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Cylinder, ConvexHull, TriangleMesh };

    Kind kind = Kind::Box;
    Vec3 center{0.0f};            // offset from the object's origin
    Vec3 halfExtents{0.5f};       // Box
    float radius = 0.5f;          // Sphere, Capsule, Cylinder
    float height = 1.0f;          // Capsule (caps included), Cylinder: full length along `axis`
    ShapeAxis axis = ShapeAxis::Y;
    bool roundInPlane = false;    // Cylinder: see CylinderCollider::roundInPlane
    std::vector<Vec3> points;     // ConvexHull
    std::shared_ptr<const TriangleMeshData> mesh;  // TriangleMesh
};

}  // namespace sl
