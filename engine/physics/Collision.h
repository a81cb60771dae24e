// What a behaviour is told when its object's collider starts touching another
// solid collider. Everything is seen from the receiving side: `collider` is the
// other collider, `normal` points from the other collider towards this one, and
// `relativeVelocity` is this side's velocity minus the other side's at the
// moment the contact began (metres per second).
#pragma once

#include "engine/math/Math.h"

namespace sl {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;     // the other collider (never null while delivered)
    GameObject* gameObject = nullptr; // the other collider's object
    Rigidbody* rigidbody = nullptr;   // the other side's body, null for static scenery
    Collider* thisCollider = nullptr; // the receiving side's collider
    Vec3 point{0.0f};                 // a world contact point
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec3 relativeVelocity{0.0f};
};

}  // namespace sl
