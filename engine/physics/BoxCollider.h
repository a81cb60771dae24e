// A box of `size` (full extents, local units) around the collider's centre.
#pragma once

#include "engine/physics/Collider.h"

namespace sl {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& boxSize) : size(boxSize) {}
    Vec3 size{1.0f};

protected:
    ColliderShape describe() const override;
};

}  // namespace sl
