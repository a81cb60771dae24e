/*
 * Fits an orthographic sun projection round the part of the camera's view that receives shadows. A
 * bounding sphere keeps the box the same size however the camera turns, and whole-texel steps keep
 * shadow edges from shimmering as it moves.
 */
#include "engine/render/detail/SunShadow.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace sl::detail {

SunShadowView fitSunShadow(const ShadowCamera& camera, const Vec3& sunDirection, float shadowDistance, int mapSize,
                           float casterReach) {
    const float tanY = std::tan(camera.verticalFovDegrees * kDegToRad * 0.5f);
    const float tanX = tanY * camera.aspect;
    const float n = camera.nearClip;
    // Keeps f above n, since f - n is a divisor below.
    const float f = std::max(shadowDistance, n + 0.1f);

    // The slice's bounding sphere: its centre sits on the view axis where it is
    // equidistant from the near and far corners.
    const float nearCorner2 = n * n * (tanX * tanX + tanY * tanY);
    const float farCorner2 = f * f * (tanX * tanX + tanY * tanY);
    float centreDepth = (f * f - n * n + farCorner2 - nearCorner2) / (2.0f * (f - n));
    // Wide views put the equidistant point past the far plane: n = 1, f = 3 and tangents squared
    // summing to 1 give 4, clamped to 3, with radius 3.
    centreDepth = glm::clamp(centreDepth, n, f);
    const float radius = std::ceil(std::sqrt(farCorner2 + (f - centreDepth) * (f - centreDepth)));
    const Vec3 forward = camera.rotation * Vec3(0, 0, 1);
    const Vec3 centre = camera.position + forward * centreDepth;

    const Vec3 dir = glm::normalize(sunDirection);
    // lookAt needs an up vector not parallel to dir.
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 lightView = glm::lookAtLH(Vec3(0.0f), dir, up);

    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    Vec3 c = Vec3(lightView * Vec4(centre, 1.0f));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Only the near side is extended, to catch casters between the sun and the sphere.
    const Mat4 projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                            c.z - radius - casterReach, c.z + radius);
    return {projection * lightView, texel};
}

}  // namespace sl::detail
