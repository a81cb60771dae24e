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

protected:
    ColliderShape describe() const override;
};

}  // namespace sl
