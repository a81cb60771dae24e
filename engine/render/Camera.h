// A perspective view from its object's transform, looking along the object's
// forward (+z), with the world's left-handed conventions: +x appears to the
// right and +y up. The active camera is the last enabled Camera whose object is
// active in the hierarchy (a newly enabled cut-scene camera takes over and
// hands back when disabled).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

#include <optional>

namespace sl {

class Engine;

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // metres
    float farClip = 1000.0f;    // metres

    // The active camera, or nullptr when no camera is enabled.
    static Camera* main(Engine& engine);

    Mat4 viewMatrix() const;
    // Depth maps to [-1, 1] (OpenGL's default clip space).
    Mat4 projectionMatrix(float aspect) const;
    // Window pixel position (origin top-left, y down) and distance in front of
    // the camera; nullopt for points behind it.
    std::optional<Vec3> worldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;
    // The world point at `distance` along the ray through a window pixel.
    Vec3 screenToWorldPoint(const Vec2& pixel, float distance, const Vec2& screenSize) const;
};

}  // namespace sl
