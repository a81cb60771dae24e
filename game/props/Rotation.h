// Spins a decoration about its own axes: each enabled axis turns by `speed`
// degrees per second of scaled time, x then y then z, each in the local frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

#include <array>

class Rotation : public sl::Behaviour {
public:
    bool x = false;
    bool y = false;
    bool z = false;
    float speed = 0.0f;  // degrees per second; negative spins the other way

    void update() override;

private:
    // The turn of the last frame: frames of one length turn by the same
    // quaternion, made once instead of every frame.
    float lastStep_ = 0.0f;
    std::array<sl::Quat, 3> turns_{sl::kIdentityQuat, sl::kIdentityQuat, sl::kIdentityQuat};  // a step of 0
};
