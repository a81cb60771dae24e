/*
 * Describes a convex hull by handing over a copy of its points.
 */
#include "engine/physics/ConvexHullCollider.h"

namespace sl {

ColliderShape ConvexHullCollider::describe() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::ConvexHull;
    s.points = points;
    return s;
}

}  // namespace sl
