// A cylinder of `height` along `axis`. Wheels are cylinders along z, the axle.
#pragma once

#include "engine/physics/Collider.h"

namespace sl {

class CylinderCollider : public Collider {
public:
    CylinderCollider() = default;
    CylinderCollider(float cylinderRadius, float cylinderHeight, ShapeAxis cylinderAxis = ShapeAxis::Y)
        : radius(cylinderRadius), height(cylinderHeight), axis(cylinderAxis) {}
    float radius = 0.5f;
    float height = 1.0f;
    ShapeAxis axis = ShapeAxis::Y;
    // A wheel: while its body can turn only about this cylinder's axis and not
    // slide along it, the cylinder meets the world as a ball of its radius
    // does in the plane it rolls in, and the world tests it as that ball (a
    // fraction of the cost of a cylinder against a triangle mesh). Its mass
    // and inertia stay the cylinder's. Freed to turn otherwise, it is a
    // cylinder again. Set before the body enters the world.
    bool roundInPlane = false;

protected:
    ColliderShape describe() const override;
};

}  // namespace sl
