// Conversions between the engine's glm types and Bullet's. Only engine/physics
// .cpp files include this.
#pragma once

#include "engine/math/Math.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace sl::detail {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 toVec3(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
// glm stores w first in its constructor, Bullet last.
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// A rigid pose: rotation then translation, no scale.
struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    Pose operator*(const Pose& local) const { return {position + rotation * local.position, rotation * local.rotation}; }
    Vec3 apply(const Vec3& local) const { return position + rotation * local; }
    Pose inverse() const {
        const Quat inv = glm::inverse(rotation);
        return {inv * -position, inv};
    }
};

inline btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }
inline Pose toPose(const btTransform& t) { return {toVec3(t.getOrigin()), glm::normalize(toQuat(t.getRotation()))}; }

}  // namespace sl::detail
