/*
 * Describes a cylinder, reading negative sizes as positive and passing on whether it may roll as a
 * ball.
 */
#include "engine/physics/CylinderCollider.h"

#include <cmath>

namespace sl {

ColliderShape CylinderCollider::describe() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Cylinder;
    s.radius = std::abs(radius);
    s.height = std::abs(height);
    s.axis = axis;
    s.roundInPlane = roundInPlane;
    return s;
}

}  // namespace sl
