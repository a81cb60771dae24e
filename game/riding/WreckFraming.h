// Keeps the wreck in view when the fail panel opens over the lower part of the
// screen: the riding camera, which follows the thrown rider's hand, tilts down
// so that what it follows sits in the free upper part of the view, easing
// over a third of a second of real time (the panel may open under a
// full-screen ad, which stops the game's clock). It runs after the follow step,
// which aims the camera anew every frame, and only adds the tilt to it.
#pragma once

#include "engine/core/Behaviour.h"

namespace sl {
class GameObject;
}

class WreckFraming : public sl::Behaviour {
public:
    sl::GameObject* panel = nullptr;  // the fail panel
    float fromTop = 0.25f;            // where the followed point sits, as a fraction of the view's height
    float seconds = 0.35f;            // real time to tilt

    // After CameraFollow (0), before CrashCameraPunch (100).
    int executionOrder() const override { return 90; }
    void lateUpdate() override;

    float amount() const { return amount_; }

private:
    float amount_ = 0.0f;  // 0 level, 1 tilted all the way
};

