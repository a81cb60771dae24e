// Euler angles in the convention the game is written against: a rotation is
// Ry * Rx * Rz (z applied first, then x, then y), angles in degrees, read back
// in [0, 360). With the world's x right, y up, z forward, a positive z angle
// turns counter-clockwise on screen.
#pragma once

#include "engine/math/Math.h"

namespace sl {

Quat quatFromEuler(const Vec3& degrees);
// Euler angles of a rotation, each in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
// Rotation of `degrees` about `axis` (any length).
Quat angleAxis(float degrees, const Vec3& axis);

}  // namespace sl
