// Drives the riding bike and hands the rider over to rag-doll physics on a
// crash. Sits on the bike's root object. On-screen buttons set the shared input
// flags (accelerate, brake, left = lean back, right = lean forward,
// leftORright = a lean posture is wanted) or call the public handlers; in
// keyboard mode the controller reads "up", "down", "right", "left" itself, and
// in tilt mode the device's sideways acceleration.
//
// Every frame while controllable: sample input, pay flip bonuses (a flip is
// armed when the frame's z angle lies strictly between 210 and 220 degrees; it
// pays 100 coins when the angle passes above 320, 150 when it drops below 30),
// move the hips target towards the wanted posture, and set the engine pitch.
// Then, if a crash is flagged and not yet handled: the camera follows the left
// hand, the five rider joints go, "Motorcycle" and "Ragdoll" collide again, all
// bike parts are freed from the riding plane, and control ends.
//
// Every physics step while controllable: drive the rear wheel with an angular
// impulse, lock or free both wheels for the brake, add lean torque to the body,
// and probe for ground below the rear wheel (used by the next step). A jump
// pressed just before the wheels leave a lip waits for the lip, and one just
// after it lifts as if at the lip (TakeOffTiming).
//
// Order: runs its per-frame step before default-order behaviours (-100), so it
// sees `crash` in the frame the rider's sensor raises it, before the level
// controller's step lowers it again.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "game/state/GameCounts.h"
#include "game/riding/TakeOffTiming.h"
#include "game/state/SharedFields.h"
#include "game/state/Wallet.h"

namespace sl {
class AudioSource;
class ConfigurableJoint;
class HingeJoint;
class ParticleSystem;
class Rigidbody;
class Text;
}  // namespace sl

class RiderSeat;

class BikeController : public sl::Behaviour, public BikeControllerStatics {
public:
    static constexpr int kExecutionOrder = -100;
    // Flip window and pay-outs (degrees, coins).
    static constexpr float kFlipArmLow = 210.0f;
    static constexpr float kFlipArmHigh = 220.0f;
    static constexpr float kBackFlipAngle = 320.0f;
    static constexpr float kFrontFlipAngle = 30.0f;
    static constexpr float kBackFlipBonus = counts::kBackFlipBonus;
    static constexpr float kFrontFlipBonus = counts::kFrontFlipBonus;
    static constexpr float kJumpImpulse = 60.0f;         // newton-seconds, straight up
    static constexpr float kJumpRearmSeconds = 2.0f;     // scaled time
    static constexpr float kGroundProbeLength = 0.4f;    // metres below the rear axle
    static constexpr float kTiltThreshold = 0.07f;       // g sideways before tilt leans
    static constexpr float kLeanBackStrength = 150.0f;
    static constexpr float kLeanForwardStrength = 200.0f;
    static constexpr float kTouchSpeed = 45.0f;          // the forward and reverse buttons' drive

    bool forMobile = false;

private:
    bool JumpButtonCanClick = false;

public:
    bool usingAccelerometer = false;
    sl::WeakRef<sl::Rigidbody> body;
    sl::WeakRef<sl::Rigidbody> frontFork;
    sl::WeakRef<sl::Rigidbody> rearFork;
    sl::WeakRef<sl::Rigidbody> frontWheel;
    sl::WeakRef<sl::Rigidbody> rearWheel;
    float speed = 60.0f;
    float groundedWeightFactor = 20.0f;
    float inAirRotationSpeed = 10.0f;
    float wheelieStrength = 15.0f;  // a tunable the control law does not read
    sl::WeakRef<sl::HingeJoint> leftHand;
    sl::WeakRef<sl::HingeJoint> rightHand;
    sl::WeakRef<sl::HingeJoint> leftFoot;
    sl::WeakRef<sl::HingeJoint> rightFoot;
    sl::WeakRef<sl::ConfigurableJoint> hips;
    // Carries the seated rider; the crash hand-over lets him go.
    sl::WeakRef<RiderSeat> riderSeat;
    sl::Vec3 leanBackwardTargetPosition{0.0f};
    sl::Vec3 leanForwardTargetPosition{0.0f};
    sl::Vec3 midPosition{0.0f};
    float leanSpeed = 2.0f;
    float backToMidSpeed = 2.0f;
    sl::WeakRef<sl::ParticleSystem> dirt;
    sl::WeakRef<sl::ParticleSystem> backflipParticle;
    sl::WeakRef<sl::ParticleSystem> frontflipParticle;

private:
    sl::RaycastHit hit;
    bool onGround = false;
    bool inAir = false;
    sl::WeakRef<sl::AudioSource> audioSource;
    float pitch = 0.0f;
    bool flip = false;
    TakeOffTiming takeOff_;

public:
    bool isMyBool = false;
    bool isForword = false;
    bool Mobile = false;
    sl::WeakRef<sl::Text> highscoretext;

    BikeController();
    int executionOrder() const override { return kExecutionOrder; }

    void start() override;
    void update() override;
    void fixedUpdate() override;

    // Button handlers.
    void OnJumpClick();
    void ForwordSpeed_Down();
    void ForwordSpeed_Up();
    void BackSpeed_Down();
    void BackSpeed_Up();

    // Read-outs for the HUD and tests.
    bool jumpArmed() const { return JumpButtonCanClick; }
    bool flipArmed() const { return flip; }
    bool isOnGround() const { return onGround; }
    bool isInAir() const { return inAir; }
    float enginePitch() const { return pitch; }

private:
    void ActivateJumpButton();

    void sampleInput();
    void detectFlips();
    void payFlip(sl::ParticleSystem* burst, Bonus kind, float bonus);
    void movePosture(float dt);
    void crashHandOver();
    void probeGround();
    // The jump's impulse, going off now (see TakeOffTiming).
    void jump();
    float tiltX() const;
    void lockWheels(bool locked);

    // The wheels' constraints while free (the riding plane); the brake adds the
    // z rotation on top and takes it away again.
    sl::RigidbodyConstraints frontWheelFree_ = sl::RigidbodyConstraints::None;
    sl::RigidbodyConstraints rearWheelFree_ = sl::RigidbodyConstraints::None;
};
