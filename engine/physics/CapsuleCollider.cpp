/*
 * Describes a capsule for the physics world, reading a negative radius or height as positive.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

namespace sl {

ColliderShape CapsuleCollider::describe() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = std::abs(radius);
    s.height = std::abs(height);
    s.axis = axis;
    return s;
}

}  // namespace sl
