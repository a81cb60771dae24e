// The convex hull of a point cloud in local space (a tank, a fairing, a ramp
// block). Fewer than four points give no hull; the world logs and skips it.
#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace sl {

class ConvexHullCollider : public Collider {
public:
    ConvexHullCollider() = default;
    explicit ConvexHullCollider(std::vector<Vec3> hullPoints) : points(std::move(hullPoints)) {}
    std::vector<Vec3> points;

protected:
    ColliderShape describe() const override;
};

}  // namespace sl
