#include "engine/render/Light.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace sl {

Vec3 Light::direction() const { return glm::normalize(transform().forward()); }

void Light::setDirection(const Vec3& direction) {
    const float len = glm::length(direction);
    if (len < 1e-6f) return;
    const Vec3 d = direction / len;
    // Any up hint that is not parallel to the direction will do.
    const Vec3 up = std::abs(d.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Transform& t = transform();
    t.lookAt(t.position() + d, up);
}

}  // namespace sl
