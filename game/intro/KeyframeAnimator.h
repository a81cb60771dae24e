// The intro's animation state machine: one keyframed move of an object
// (local position and Euler angles in degrees), played while the component is
// enabled and held where it is while disabled; enabling it again plays on
// from there. Poses between keys follow a Catmull-Rom curve through them, so
// the move has no kinks at the keys; angles are interpolated as numbers, so a
// key of -360 about z is a whole flip, not no turn at all.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

#include <vector>

namespace sl {
class Transform;
}

struct Keyframe {
    float time = 0.0f;  // seconds from the start of the move, ascending
    sl::Vec3 position{0.0f};
    sl::Vec3 euler{0.0f};  // degrees
};

class KeyframeAnimator : public sl::Behaviour {
public:
    sl::Transform* target = nullptr;  // what moves; its own object when not set
    std::vector<Keyframe> keys;
    bool loop = false;  // start over after the last key (its pose should match the first)

    void update() override;
    // Puts the target in the pose `seconds` into the move.
    void sample(float seconds);
    float elapsed() const { return elapsed_; }

private:
    float elapsed_ = 0.0f;
};
