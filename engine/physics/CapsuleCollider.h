// A capsule along `axis`: `height` is the full length, caps included (a height
// below twice the radius gives a ball). The rider's limbs are capsules.
#pragma once

#include "engine/physics/Collider.h"

namespace sl {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float capsuleRadius, float capsuleHeight, ShapeAxis capsuleAxis = ShapeAxis::Y)
        : radius(capsuleRadius), height(capsuleHeight), axis(capsuleAxis) {}
    float radius = 0.5f;
    float height = 2.0f;
    ShapeAxis axis = ShapeAxis::Y;

protected:
    ColliderShape describe() const override;
};

}  // namespace sl
