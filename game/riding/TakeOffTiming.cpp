#include "game/riding/TakeOffTiming.h"

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace {

constexpr float kSampleSeconds = 0.02f;
constexpr float kRayHeadroom = 3.0f;  // rays start this far above the path
constexpr float kRayLength = 8.0f;

// Height of the ground below `point`, or false when there is none in reach.
bool groundBelow(sl::PhysicsWorld& physics, const sl::Vec3& point, const sl::GameObject* ignore, float& height) {
    sl::RaycastHit hit;
    if (!physics.raycast(point + sl::Vec3(0.0f, kRayHeadroom, 0.0f), sl::Vec3(0.0f, -1.0f, 0.0f), kRayLength, hit,
                         ignore)) {
        return false;
    }
    height = hit.point.y;
    return true;
}

}  // namespace

float TakeOffTiming::secondsToTakeOff(sl::PhysicsWorld& physics, const sl::Vec3& wheel, const sl::Vec3& velocity,
                                      float horizon, const sl::GameObject* ignore) {
    float ground = 0.0f;
    if (!groundBelow(physics, wheel, ignore, ground)) return -1.0f;
    const float riding = wheel.y - ground;  // the wheel's height over the ground it rolls on
    riding_ = riding;
    const float g = physics.gravity().y;
    // The wheel rides the ground (turned along it, at its speed) until the
    // ground drops away below its flight: a kicker turns it up, its lip lets go.
    sl::Vec3 at = wheel;
    sl::Vec3 v = velocity;
    float lastGround = ground;
    for (float t = kSampleSeconds; t <= horizon + 1e-4f; t += kSampleSeconds) {
        sl::Vec3 next = at + v * kSampleSeconds;
        next.y += 0.5f * g * kSampleSeconds * kSampleSeconds;
        if (!groundBelow(physics, next, ignore, ground)) return t;  // a gap
        const float clear = next.y - ground - riding;
        if (clear > kClearance) return t;
        if (clear < 0.0f) {
            const float dx = next.x - at.x;
            const sl::Vec3 along = glm::normalize(sl::Vec3(dx, ground - lastGround, 0.0f));
            next.y = ground + riding;
            v = along * glm::length(v);
        } else {
            v.y += g * kSampleSeconds;
        }
        lastGround = ground;
        at = next;
    }
    return -1.0f;
}

void TakeOffTiming::stepped(bool wheelsOnGround, float dt) {
    if (wheelsOnGround) {
        airborne_ = 0.0f;
    } else {
        airborne_ += dt;
    }
    onGround_ = wheelsOnGround;
    if (held_) heldFor_ += dt;
}

bool TakeOffTiming::pressed(float wheelHeight, float takeOffIn) {
    pressedInAir_ = !wheelDown(wheelHeight);
    if (pressedInAir_ || takeOffIn < 0.0f) return true;
    held_ = true;
    heldFor_ = 0.0f;
    takeOffIn_ = takeOffIn;
    return false;
}

float TakeOffTiming::heightOverGround(sl::PhysicsWorld& physics, const sl::Vec3& wheel, const sl::GameObject* ignore) {
    float ground = 0.0f;
    if (!groundBelow(physics, wheel, ignore, ground)) return kRayLength;
    return wheel.y - ground;
}

bool TakeOffTiming::releaseHeldJump(float wheelHeight) {
    if (!held_) return false;
    pressedInAir_ = false;
    // A wheel that skips off the ramp on the way up is not the take-off: only
    // near the predicted moment does leaving the ground count, and a little
    // past it the jump goes anyway (the prediction knows no suspension).
    constexpr float kRounding = 1e-4f;  // steps of 0.02 s do not add up exactly
    const bool nearTakeOff = heldFor_ + kRounding >= takeOffIn_ - kPredictionSlack;
    const bool clear = wheelHeight > riding_ + kClearance * 0.5f;
    if ((clear && nearTakeOff) || heldFor_ + kRounding >= takeOffIn_ + kPredictionSlack) {
        held_ = false;
        return true;
    }
    return false;
}

float TakeOffTiming::lateLift(float gravity) const {
    // The probe's reading alone would lift a wheel that skips off a bump.
    if (!pressedInAir_ || onGround_ || airborne_ > kLateSeconds) return 0.0f;
    return gravity * airborne_;
}
