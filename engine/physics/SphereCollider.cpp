/*
 * Describes a ball for the shape builder, reading a negative radius as positive.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace sl {

ColliderShape SphereCollider::describe() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = std::abs(radius);
    return s;
}

}  // namespace sl
