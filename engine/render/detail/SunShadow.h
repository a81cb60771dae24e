// Where the sun's shadow map looks: an orthographic box along the sun's
// direction that encloses the part of the camera's view nearer than
// `shadowDistance`, plus room towards the sun for casters outside the view.
// The box is a sphere's bounding square, so turning the camera does not
// resize it, and its centre snaps to whole shadow-map texels, so shadow edges
// do not crawl as the camera follows the bike.
#pragma once

#include "engine/math/Math.h"

namespace sl::detail {

struct SunShadowView {
    Mat4 viewProjection{1.0f};  // world to light clip space, depth -1..1
    float worldTexel = 0.0f;    // metres covered by one shadow-map texel
};

struct ShadowCamera {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float verticalFovDegrees = 60.0f;
    float aspect = 16.0f / 9.0f;
    float nearClip = 0.3f;
};

SunShadowView fitSunShadow(const ShadowCamera& camera, const Vec3& sunDirection, float shadowDistance, int mapSize,
                           float casterReach = 80.0f);

}  // namespace sl::detail
