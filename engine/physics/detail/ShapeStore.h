// Owns the Bullet shapes of one collision object: the root shape (a compound
// or a single shape), the compound's parts and a triangle mesh's data. Members
// are declared so the root is destroyed before what it points at.
#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <LinearMath/btScalar.h>

#include <memory>
#include <vector>

namespace sl::detail {

struct ShapeStore {
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btTriangleInfoMap> meshEdges;  // smooths contacts across shared edges
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    std::unique_ptr<btCollisionShape> root;

    void clear() {
        root.reset();
        parts.clear();
        meshEdges.reset();
        meshInterface.reset();
        meshIndices.clear();
        meshVertices.clear();
    }
};

}  // namespace sl::detail
