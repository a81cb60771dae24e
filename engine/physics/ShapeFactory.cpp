/*
 * Turns a collider description and its object's scale into a Bullet collision shape, and estimates
 * the volume and centre used to weigh that shape within a body. Building dispatches on the kind;
 * hulls and meshes go through helpers that can refuse bad input with a warning and a null result,
 * which callers take as no shape. Mesh data lives in the caller's ShapeStore, because the Bullet
 * mesh shape only points into it. Volume and centroid follow the same scaling rules as building,
 * so that mass matches the shape tested.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include "engine/core/Log.h"
#include "engine/physics/detail/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cmath>

namespace sl::detail {

namespace {

// Bullet keeps a thin shell (the margin) around convex shapes for robust
// contacts. Boxes and cylinders keep their outer size whatever the margin; a
// margin thicker than a thin part would round it off, so it shrinks with it.
constexpr float kDefaultMargin = 0.04f;
// Hulls and meshes grow by their margin, so theirs is kept small.
constexpr float kHullMargin = 0.01f;
constexpr float kMeshMargin = 0.01f;
// Floor for radii and half extents, so a zero size or scale still gives Bullet a solid shape.
constexpr float kMinSize = 1e-4f;

float axisScale(const Vec3& s, ShapeAxis a) { return a == ShapeAxis::X ? s.x : a == ShapeAxis::Y ? s.y : s.z; }
// A round section has one radius, so the larger of the two scales across the axis wins: scale (1,
// 2, 3) along X gives 3.
float crossScale(const Vec3& s, ShapeAxis a) {
    return a == ShapeAxis::X ? std::max(s.y, s.z) : a == ShapeAxis::Y ? std::max(s.x, s.z) : std::max(s.x, s.y);
}

// Fewer than four points cannot enclose a volume, so they give null.
std::unique_ptr<btCollisionShape> hull(const std::vector<Vec3>& points, const Vec3& scale, const char* owner) {
    if (points.size() < 4) {
        logWarn("'{}': a convex hull needs at least four points; the collider is left out", owner);
        return nullptr;
    }
    auto shape = std::make_unique<btConvexHullShape>();
    // False puts off the bounds update, which then runs once after the last point instead of once
    // per point.
    for (const Vec3& p : points) shape->addPoint(toBt(p * scale), false);
    shape->recalcLocalAabb();
    shape->setMargin(kHullMargin);
    return shape;
}

// All checks come before the first write, so a rejected mesh leaves the store untouched. Vertices
// are appended while indices count from zero, so the store must arrive without earlier mesh data.
std::unique_ptr<btCollisionShape> mesh(const TriangleMeshData& data, const Vec3& scale, ShapeStore& store,
                                       const char* owner) {
    const size_t triangles = data.indices.size() / 3;
    for (std::uint32_t index : data.indices) {
        if (index >= data.vertices.size()) {
            logWarn("'{}': a mesh index points past the {} vertices; the collider is left out", owner,
                    data.vertices.size());
            return nullptr;
        }
    }
    if (triangles == 0) {
        logWarn("'{}': a mesh collider has no triangles; it is left out", owner);
        return nullptr;
    }
    store.meshVertices.reserve(data.vertices.size() * 3);
    for (const Vec3& v : data.vertices) {
        const Vec3 p = v * scale;
        store.meshVertices.insert(store.meshVertices.end(), {p.x, p.y, p.z});
    }
    // Drops an incomplete last triangle: 7 indices make 2 triangles and 6 are kept.
    store.meshIndices.assign(data.indices.begin(), data.indices.begin() + static_cast<std::ptrdiff_t>(triangles * 3));
    // Bullet keeps these raw pointers rather than copies, so the store's arrays must neither be
    // resized nor freed while the shape is in use.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(triangles);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(store.meshIndices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(data.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(store.meshVertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    store.meshInterface = std::make_unique<btTriangleIndexVertexArray>();
    store.meshInterface->addIndexedMesh(part, PHY_INTEGER);
    // The constructor builds its search tree from the triangles at once, so the arrays must be
    // filled by now.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(store.meshInterface.get(), true, true);
    shape->setMargin(kMeshMargin);
    // Without edge information a wheel or a landing body gets kicked sideways by
    // the edges between flat neighbouring triangles.
    store.meshEdges = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(shape.get(), store.meshEdges.get());
    return shape;
}

}  // namespace

// Returns null when the collider has to be left out. The store must outlive a mesh shape built
// into it.
std::unique_ptr<btCollisionShape> buildShape(const ColliderShape& s, const Vec3& rawScale, bool forDynamicBody,
                                             ShapeStore& store, const char* owner) {
    // Sizes must stay positive, so a scale of -2 counts as 2.
    const Vec3 scale = glm::abs(rawScale);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 half = glm::max(s.halfExtents * scale, Vec3(kMinSize));
            auto shape = std::make_unique<btBoxShape>(toBt(half));
            // At most half the thinnest half extent: 0.02 gives a margin of 0.01, while 0.1 gives
            // the full 0.04.
            shape->setMargin(std::min(kDefaultMargin, 0.5f * std::min({half.x, half.y, half.z})));
            return shape;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(kMinSize, s.radius * std::max({scale.x, scale.y, scale.z})));
        case ColliderShape::Kind::Capsule: {
            const float radius = std::max(kMinSize, s.radius * crossScale(scale, s.axis));
            // The described height includes both caps, but Bullet wants only the straight part:
            // height 2 and radius 0.5 leave 1. A height below the diameter leaves 0, a plain ball.
            const float cylinder = std::max(0.0f, s.height * axisScale(scale, s.axis) - 2.0f * radius);
            if (s.axis == ShapeAxis::X) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (s.axis == ShapeAxis::Z) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            // Bullet's plain capsule and cylinder stand along Y; the X and Z variants cover the
            // other axes.
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        case ColliderShape::Kind::Cylinder: {
            const float radius = std::max(kMinSize, s.radius * crossScale(scale, s.axis));
            const float half = std::max(kMinSize, 0.5f * s.height * axisScale(scale, s.axis));
            std::unique_ptr<btCylinderShape> shape;
            if (s.axis == ShapeAxis::X) {
                shape = std::make_unique<btCylinderShapeX>(btVector3(half, radius, radius));
            } else if (s.axis == ShapeAxis::Z) {
                shape = std::make_unique<btCylinderShapeZ>(btVector3(radius, radius, half));
            } else {
                shape = std::make_unique<btCylinderShape>(btVector3(radius, half, radius));
            }
            shape->setMargin(std::min(kDefaultMargin, 0.5f * std::min(radius, half)));
            return shape;
        }
        case ColliderShape::Kind::ConvexHull:
            return hull(s.points, scale, owner);
        case ColliderShape::Kind::TriangleMesh:
            if (!s.mesh) {
                logWarn("'{}': a mesh collider has no mesh; it is left out", owner);
                return nullptr;
            }
            if (forDynamicBody) {
                logWarn("'{}': a moving body cannot use a triangle mesh; its convex hull is used instead", owner);
                // Bullet's triangle mesh shape is meant for bodies that aren't simulated as
                // dynamic. The hull uses the vertices alone, so the indices go unchecked.
                return hull(s.mesh->vertices, scale, owner);
            }
            return mesh(*s.mesh, scale, store, owner);
    }
    return nullptr;
}

// Serves as a weight when a body's parts share its mass. Sizes aren't raised to kMinSize here, so
// a flat box weighs 0.
float shapeVolume(const ColliderShape& s, const Vec3& rawScale) {
    const Vec3 scale = glm::abs(rawScale);
    constexpr float pi = 3.14159265f;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 size = s.halfExtents * scale * 2.0f;
            return size.x * size.y * size.z;
        }
        case ColliderShape::Kind::Sphere: {
            const float r = s.radius * std::max({scale.x, scale.y, scale.z});
            return 4.0f / 3.0f * pi * r * r * r;
        }
        case ColliderShape::Kind::Capsule: {
            const float r = s.radius * crossScale(scale, s.axis);
            const float c = std::max(0.0f, s.height * axisScale(scale, s.axis) - 2.0f * r);
            // The straight part plus two half balls: radius 0.5 and height 2 give about 0.785 +
            // 0.524 = 1.309.
            return pi * r * r * c + 4.0f / 3.0f * pi * r * r * r;
        }
        case ColliderShape::Kind::Cylinder: {
            const float r = s.radius * crossScale(scale, s.axis);
            return pi * r * r * s.height * axisScale(scale, s.axis);
        }
        case ColliderShape::Kind::ConvexHull: {
            if (s.points.empty()) return 0.0f;
            // Inverted start bounds let the first point set both corners. The result is the volume
            // of the bounding box, more than the hull's own: a corner tetrahedron with unit legs
            // counts as 1, not 1/6.
            Vec3 lo(1e30f), hi(-1e30f);
            for (const Vec3& p : s.points) {
                lo = glm::min(lo, p * scale);
                hi = glm::max(hi, p * scale);
            }
            const Vec3 size = hi - lo;
            return size.x * size.y * size.z;
        }
        case ColliderShape::Kind::TriangleMesh:
            return 0.0f;
    }
    return 0.0f;
}

// Offset from the shape's origin, before the caller applies the collider's pose. Only hulls can
// sit off their origin here; they use the middle of the same bounding box, so points spanning 0 to
// 2 in x give 1.
Vec3 shapeCentroid(const ColliderShape& s, const Vec3& rawScale) {
    if (s.kind != ColliderShape::Kind::ConvexHull || s.points.empty()) return Vec3(0.0f);
    const Vec3 scale = glm::abs(rawScale);
    Vec3 lo(1e30f), hi(-1e30f);
    for (const Vec3& p : s.points) {
        lo = glm::min(lo, p * scale);
        hi = glm::max(hi, p * scale);
    }
    return (lo + hi) * 0.5f;
}

}  // namespace sl::detail
