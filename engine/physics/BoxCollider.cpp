/*
 * Describes a box by its half extents, reading negative sizes as positive.
 */
#include "engine/physics/BoxCollider.h"

namespace sl {

ColliderShape BoxCollider::describe() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = glm::abs(size) * 0.5f;
    return s;
}

}  // namespace sl
