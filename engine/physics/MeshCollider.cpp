/*
 * Holds shared triangle data and hands it to the physics code as a shape description.
 */
#include "engine/physics/MeshCollider.h"

namespace sl {

MeshCollider::MeshCollider(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices)
    : mesh_(std::make_shared<TriangleMeshData>(TriangleMeshData{std::move(vertices), std::move(indices)})) {}

void MeshCollider::setMesh(std::shared_ptr<const TriangleMeshData> data) {
    mesh_ = std::move(data);
    // Must follow the assignment, because describe() reads mesh_ and would otherwise give the old
    // triangles.
    shapeChanged();
}

ColliderShape MeshCollider::describe() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::TriangleMesh;
    s.mesh = mesh_;
    return s;
}

}  // namespace sl
