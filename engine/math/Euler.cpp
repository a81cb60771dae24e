#include "engine/math/Euler.h"

#include "engine/math/Angles.h"

#include <algorithm>
#include <cmath>

namespace sl {

Quat quatFromEuler(const Vec3& degrees) {
    const Vec3 r = degrees * kDegToRad;
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 eulerFromQuat(const Quat& q) {
    // For R = Ry Rx Rz: R[row 1][col 2] = -sin x, R[0][2] = sin y cos x,
    // R[2][2] = cos y cos x, R[1][0] = sin z cos x, R[1][1] = cos z cos x.
    // glm matrices are indexed [column][row].
    const Mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg)};
}

Quat angleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

}  // namespace sl
