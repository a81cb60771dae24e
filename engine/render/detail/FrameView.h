// What one frame is drawn from, gathered from the scene's camera, sun, sky and
// grade components (with daylight defaults for anything missing).
#pragma once

#include "engine/math/Math.h"

namespace sl::detail {

struct FrameView {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0.0f};
    Quat cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
    float aspect = 16.0f / 9.0f;
    float nearClip = 0.3f;

    Vec3 sunDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    Vec3 sunColor{1.0f};
    Vec3 ambient{0.4f};
    bool shadows = true;
    float shadowStrength = 0.75f;

    Vec3 skyTop{0.22f, 0.48f, 0.88f};
    Vec3 skyHorizon{0.72f, 0.84f, 0.96f};
    Vec3 skyGround{0.74f, 0.72f, 0.68f};
    Vec3 sunGlowColor{1.0f, 0.85f, 0.6f};
    float sunGlow = 0.35f;
    Vec3 fogColor{0.75f, 0.84f, 0.95f};
    float fogDensity = 0.004f;
    float fogStart = 15.0f;
};

}  // namespace sl::detail
