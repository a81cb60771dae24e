// A triangle mesh for static scenery: course grounds, walls, ramps. Both faces
// of every triangle are solid. A mesh collider under a dynamic body cannot be
// simulated as a mesh; the world logs once and uses the convex hull of its
// vertices instead.
#pragma once

#include "engine/physics/Collider.h"

#include <memory>
#include <vector>

namespace sl {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    explicit MeshCollider(std::shared_ptr<const TriangleMeshData> data) : mesh_(std::move(data)) {}

    const std::shared_ptr<const TriangleMeshData>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const TriangleMeshData> data);

protected:
    ColliderShape describe() const override;

private:
    std::shared_ptr<const TriangleMeshData> mesh_;
};

}  // namespace sl
