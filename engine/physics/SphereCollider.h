// A ball of `radius` around the collider's centre.
#pragma once

#include "engine/physics/Collider.h"

namespace sl {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float sphereRadius) : radius(sphereRadius) {}
    float radius = 0.5f;

protected:
    ColliderShape describe() const override;
};

}  // namespace sl
