// A trailer camera's own motion while it is on: a slow drift (world metres per
// second), an eye kept on a target (eased, so a cut-in does not snap to it),
// and a shake that dies away, set off by a landing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace sl {
class Transform;
}

class CameraMove : public sl::Behaviour {
public:
    sl::Vec3 drift{0.0f};                // metres per second, world
    sl::Transform* lookAt = nullptr;     // nothing: keep the pose
    sl::Vec3 lookOffset{0.0f};           // added to the target's position
    float lookEase = 6.0f;               // per second; 0 looks straight at it
    bool snapOnEnable = true;            // look at the target at once when turned on

    void onEnable() override;
    void lateUpdate() override;
    // Shakes the view by up to `metres`, fading over `seconds`.
    void shake(float metres, float seconds);

private:
    void aim(float blend);

    sl::Vec3 shakeOffset_{0.0f};
    float shakeAmount_ = 0.0f;
    float shakeLeft_ = 0.0f;
    float shakeSeconds_ = 0.0f;
    float shakeClock_ = 0.0f;
};
