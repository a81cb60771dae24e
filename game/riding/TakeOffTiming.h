// When a jump goes off. A jump is an impulse straight up, and what it does to
// a flight depends on the moment it is pressed against the moment the wheels
// leave the ground: pressed on a kicker a fifth of a second early it is spent
// on the ramp, a tenth of a second late it loses what gravity has taken
// since the lip. So the rider's timing is met half way:
//  - pressed while the wheels are on the ground and the path ahead leaves the
//    ground within kEarlySeconds (the rear wheel's path, riding the ground
//    and flying off where the ground drops away under it, rises clear of the
//    ground), the jump is held and goes off in the step the rear wheel rises
//    clear of the ground straight below it, near the predicted moment (or
//    when the wait runs out); the bike's own probe is not asked, since it
//    tilts with the bike and misses on a kicker ridden in a wheelie;
//  - pressed within kLateSeconds after the wheels left the ground, it also
//    gives back the upward speed gravity took since, so it lifts the bike as
//    a jump at the lip would have.
// A jump anywhere else goes off at once, as pressed. Landings are not touched.
#pragma once

#include "engine/math/Math.h"

namespace sl {
class GameObject;
class PhysicsWorld;
}  // namespace sl

class TakeOffTiming {
public:
    static constexpr float kEarlySeconds = 0.55f;  // how far ahead a take-off holds a jump
    static constexpr float kLateSeconds = 0.15f;   // how long after the lip a jump still counts as at it
    static constexpr float kClearance = 0.12f;     // metres above the ground that count as leaving it
    static constexpr float kPredictionSlack = 0.1f;  // seconds either side of the predicted lip
    // Axle heights over the ground that count as rolling on it (a wheel is
    // about 0.34 m; the fork sags and the ground is uneven).
    static constexpr float kWheelDownHeight = 0.45f;

    // Where the path of a wheel at `wheel` moving at `velocity` first rises
    // kClearance above the ground below it (seconds ahead), within `horizon`;
    // negative when it stays on the ground. Rays skip `ignore`'s hierarchy.
    // Also remembers the wheel's riding height for releaseHeldJump.
    float secondsToTakeOff(sl::PhysicsWorld& physics, const sl::Vec3& wheel, const sl::Vec3& velocity, float horizon,
                           const sl::GameObject* ignore);

    // One physics step's reading of the ground probe.
    void stepped(bool wheelsOnGround, float dt);
    // A jump pressed now with the rear wheel `wheelHeight` over the ground
    // straight below it: true when it goes off at once. `takeOffIn` is
    // secondsToTakeOff's answer (asked only when wheelDown(wheelHeight)).
    bool pressed(float wheelHeight, float takeOffIn);
    static bool wheelDown(float wheelHeight) { return wheelHeight <= kWheelDownHeight; }
    // In a step while a jump is held, with the rear wheel's height over the
    // ground straight below it (heightOverGround): true when it goes off now.
    bool releaseHeldJump(float wheelHeight);
    // The height of `wheel` over the ground straight below it (metres; a
    // large number over a gap).
    static float heightOverGround(sl::PhysicsWorld& physics, const sl::Vec3& wheel, const sl::GameObject* ignore);
    void drop() { held_ = false; }
    bool holding() const { return held_; }
    // Upward speed to add to a jump going off now (metres per second): what
    // gravity took since the lip, within kLateSeconds of it.
    float lateLift(float gravity) const;

private:
    bool onGround_ = true;
    float airborne_ = 0.0f;  // seconds since the wheels left the ground
    bool held_ = false;
    bool pressedInAir_ = false;
    float heldFor_ = 0.0f;
    float takeOffIn_ = 0.0f;  // predicted seconds from the press to the lip
    float riding_ = 0.0f;     // the rear wheel's height over the ground it rolled on at the press
};
