// The nearest thing a ray cast hit.
#pragma once

#include "engine/math/Math.h"

namespace sl {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;    // null when nothing was hit
    Rigidbody* rigidbody = nullptr;  // the hit collider's body, null for static scenery
    Vec3 point{0.0f};                // world position of the hit
    Vec3 normal{0.0f};               // surface normal at the hit, unit length
    float distance = 0.0f;           // metres from the ray's origin
};

}  // namespace sl
