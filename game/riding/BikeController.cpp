/*
 * Turns the shared input flags into wheel torque, wheel locks, lean torque and rider posture, and
 * takes the bike apart once when the shared crash flag rises. In keyboard and tilt mode the
 * per-frame step writes the flags; the physics step reads them and ends with a ground probe that
 * serves the step after. The start step must come first, because it captures the wheel constraints
 * that drive and brake later restore. A jump enters through the click handler and goes off at once
 * or from a later physics step, as takeOff_ decides. Links to scene objects may be empty, so they
 * are tested before use.
 */
#include "game/riding/BikeController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/riding/CameraFollow.h"
#include "game/riding/RiderSeat.h"
#include "game/state/Keys.h"
#include "game/state/Wallet.h"
#include "game/state/NumberFormat.h"
#include "game/content/levels/Tags.h"
#include "game/state/PhysicsLayers.h"
#include "game/ui/BalanceLabel.h"

#include <algorithm>
#include <cmath>

namespace {

using sl::RigidbodyConstraints;
using sl::Vec3;

using layers::kMotorcycle;
using layers::kRagdoll;

// Gives null both for an empty link and for a part with no collider on it or below it, so callers
// must test the result.
sl::Collider* colliderOf(const sl::WeakRef<sl::Rigidbody>& rb) {
    return rb ? rb->gameObject().getComponentInChildren<sl::Collider>() : nullptr;
}

// Removes the joint component but keeps the object that carried it. The link is cleared as well,
// so a second call does nothing and later code sees the joint as gone.
template <class Component>
void destroyJoint(sl::WeakRef<Component>& joint) {
    if (Component* j = joint.get()) j->gameObject().destroyComponent(*j);
    joint.reset();
}

}  // namespace

BikeController::BikeController() {
    // The delayed call in OnJumpClick finds this operation by name, so the two strings must stay
    // equal or the jump button is never armed again.
    registerOperation("ActivateJumpButton", [this] { ActivateJumpButton(); });
}

void BikeController::start() {
    // Touches are tracked one pointer each by the input system, so several
    // driving buttons can be held at once without anything to switch on.
    JumpButtonCanClick = true;
    isMyBool = false;
    isForword = false;
    // The crash and control flags are shared statics that outlast a scene, so a restart has to put
    // them back before the first step reads them.
    crash = false;
    crashed = false;
    isControllable = true;

    // An object found by this name replaces the linked particle system; if there is none, the link
    // keeps its scene value.
    if (sl::GameObject* o = engine().find("backflip particle")) backflipParticle = o->getComponent<sl::ParticleSystem>();
    if (sl::GameObject* o = engine().find("frontflip particle")) frontflipParticle = o->getComponent<sl::ParticleSystem>();

    if (!body || !rearWheel || !frontWheel) {
        sl::logWarn("'{}': the bike controller is missing its body or a wheel; the bike will not ride",
                    gameObject().name());
    }
    if (sl::PhysicsWorld* physics = sl::PhysicsWorld::of(engine())) {
        sl::Collider* frame = colliderOf(body);
        if (sl::Collider* wheel = colliderOf(frontWheel); wheel && frame) physics->ignoreCollision(*wheel, *frame);
        if (sl::Collider* wheel = colliderOf(rearWheel); wheel && frame) physics->ignoreCollision(*wheel, *frame);
        // The table is the world's and outlives the scene: set it again on every start.
        physics->ignoreLayerCollision(kMotorcycle, kRagdoll);
        physics->ignoreLayerCollision(kMotorcycle, kMotorcycle);
    }
    if (body) audioSource = body->gameObject().getComponent<sl::AudioSource>();
    // The spin cap is a speed: a reverse-signed scene value caps by its size.
    if (rearWheel) rearWheel->setMaxAngularVelocity(std::abs(speed));
    if (frontWheel) frontWheel->setMaxAngularVelocity(std::abs(speed));
    // Remembers the wheel's constraints with the z rotation taken out, so a wheel that the scene
    // has locked about its axle can still roll once the drive or a released brake applies them.
    if (frontWheel) frontWheelFree_ = frontWheel->constraints() & ~RigidbodyConstraints::FreezeRotationZ;
    if (rearWheel) rearWheelFree_ = rearWheel->constraints() & ~RigidbodyConstraints::FreezeRotationZ;
}

// --- Per frame --------------------------------------------------------------------------

void BikeController::update() {
    const float dt = time().deltaTime;
    if (isControllable) {
        sampleInput();
        detectFlips();
        movePosture(dt);
        if (accelerate) {
            const Vec3 w = rearWheel ? rearWheel->angularVelocity() : Vec3(0.0f);
            // With a reverse (negative) speed the term lowers the pitch.
            const float rise = speed != 0.0f ? glm::dot(w, w) / speed * 2.0f * dt : 0.0f;
            // Example: a wheel at 30 rad/s with speed 60 and a 0.02 s frame gives 900 / 60 * 2 *
            // 0.02 = 0.6, so the pitch is 1.6. The common decay below then takes off 0.04 and its
            // tighter clamp brings 1.56 down to 1.4.
            pitch = std::clamp(1.0f + rise, 0.5f, 1.8f);
        } else {
            // Coasting falls at twice the rate, 4 per second, because the common decay below is
            // applied in the same frame.
            pitch = std::clamp(pitch - 2.0f * dt, 0.5f, 1.8f);
        }
    }
    // Stands outside the control check, so a crash is handed over even when control has already
    // ended. The crashed flag keeps it to one time.
    if (crash && !crashed) crashHandOver();
    // Runs without control too: after a crash the engine note sinks from 1.4 to 0.5 in 0.45 s
    // instead of sticking at its last pitch.
    pitch = std::clamp(pitch - 2.0f * dt, 0.5f, 1.4f);
    if (audioSource) audioSource->setPitch(pitch);
}

float BikeController::tiltX() const {
    const sl::Input* input = engine().findSystem<sl::Input>();
    return input ? input->accelerometer().x : 0.0f;
}

void BikeController::sampleInput() {
    const sl::Input* input = engine().findSystem<sl::Input>();
    if (forMobile) {
        // Tilt mode builds the flags anew each frame, so a lean ends in the first frame whose tilt
        // is back within the threshold: 0.05 g leans neither way, 0.1 g leans back, -0.1 g leans
        // forward.
        accelerate = brake = left = right = leftORright = false;
        if (usingAccelerometer && input) {
            const sl::ScreenOrientation o = input->orientation();
            if (o == sl::ScreenOrientation::LandscapeLeft || o == sl::ScreenOrientation::LandscapeRight) {
                const float x = input->accelerometer().x;
                if (x > kTiltThreshold) {
                    left = true;
                } else if (x < -kTiltThreshold) {
                    right = true;
                }
            }
        }
        if (left || right) leftORright = true;
    } else if (!Mobile) {
        // One key at a time, in this order of precedence; a flag set by a key
        // stays set until a frame with none of the four keys held.
        auto held = [input](const char* key) { return input && input->key(key); };
        if (held("up")) {
            isForword = true;
            accelerate = true;
        } else if (held("down")) {
            brake = true;
        } else if (held("right")) {
            right = true;
            leftORright = true;
        } else if (held("left")) {
            left = true;
            leftORright = true;
        } else {
            accelerate = isForword = brake = left = right = leftORright = false;
        }
    }
    // Touch-button mode: the flags are whatever the on-screen buttons last set.
}

void BikeController::detectFlips() {
    if (!body) return;
    const sl::Transform& t = body->transform();
    auto z = [&t] { return t.eulerAngles().z; };
    // Example: turning upwards through 215 arms the flip and 321 pays a back flip; turning
    // downwards through 215 and on to 29 pays a front flip. Rocking around 0 pays nothing, though
    // it crosses both pay angles, because the flip was never armed.
    if (z() > kFlipArmLow && z() < kFlipArmHigh) flip = true;
    if (z() > kBackFlipAngle && flip) payFlip(backflipParticle.get(), Bonus::BackFlip, kBackFlipBonus);
    if (z() < kFrontFlipAngle && flip) payFlip(frontflipParticle.get(), Bonus::FrontFlip, kFrontFlipBonus);
}

void BikeController::payFlip(sl::ParticleSystem* burst, Bonus kind, float bonus) {
    // Disarmed before paying, so the following frames, still beyond the pay angle, do not pay
    // again.
    flip = false;
    if (burst) burst->emit(1);
    sl::Prefs& prefs = sl::storedSettings(engine());
    Wallet(prefs).payBonus(kind, bonus);
    // Shown after the payment, so that the label can include the bonus.
    if (highscoretext) BalanceLabel::show(*highscoretext, prefs);
}

void BikeController::movePosture(float dt) {
    if (!hips) return;
    sl::Vec3 target = hips->targetPosition();
    // Covers a share of the remaining gap each frame: rate 2 with a 0.02 s frame closes 4 percent.
    // The cap at 1 keeps a long frame from overshooting the goal.
    auto moveTowards = [&](const Vec3& goal, float rate) { target += (goal - target) * std::min(1.0f, rate * dt); };
    if (leftORright) {
        if (left) moveTowards(leanBackwardTargetPosition, leanSpeed);
        if (right) moveTowards(leanForwardTargetPosition, leanSpeed);
    }
    if (!left && !right) moveTowards(midPosition, backToMidSpeed);
    hips->setTargetPosition(target);
}

void BikeController::crashHandOver() {
    if (sl::Camera* camera = sl::Camera::main(engine())) {
        // Must come before the joints go: destroyJoint clears leftHand, and the camera would then
        // have no hand to follow. The hand's object outlives its joint, so the target stays valid.
        if (auto* follow = camera->gameObject().getComponent<CameraFollow>(); follow && leftHand) {
            follow->target = &leftHand->gameObject();
        }
    }
    // Only the joints go: the rider's parts stay and fall freely.
    destroyJoint(leftHand);
    destroyJoint(rightHand);
    destroyJoint(leftFoot);
    destroyJoint(rightFoot);
    destroyJoint(hips);
    if (RiderSeat* seat = riderSeat.get()) seat->release();
    if (sl::PhysicsWorld* physics = sl::PhysicsWorld::of(engine())) {
        // Undoes the layer rule set at start, so that the loose rider can hit the bike.
        physics->setLayerCollision(kMotorcycle, kRagdoll, true);
    }
    // Clears a brake lock along with the plane constraints, so the wheels also tumble freely.
    for (sl::Rigidbody* part : {body.get(), frontFork.get(), frontWheel.get(), rearFork.get(), rearWheel.get()}) {
        if (part) part->setConstraints(RigidbodyConstraints::None);
    }
    // Ending control also keeps the physics step from reaching lockWheels, which would put the
    // wheels' plane constraints back.
    isControllable = false;
    crashed = true;
}

// --- Physics step ------------------------------------------------------------------------

void BikeController::lockWheels(bool locked) {
    const auto lock = RigidbodyConstraints::FreezeRotation;
    // Sets the whole mask from the remembered free one instead of toggling bits, so repeated calls
    // give the same result whatever the wheel had before.
    if (rearWheel) rearWheel->setConstraints(locked ? rearWheelFree_ | lock : rearWheelFree_);
    if (frontWheel) frontWheel->setConstraints(locked ? frontWheelFree_ | lock : frontWheelFree_);
}

void BikeController::fixedUpdate() {
    const float dt = time().deltaTime;
    // Settled before the control check, so a held jump is still released or dropped after control
    // has ended. A crash drops it, since the bike is then coming apart.
    if (takeOff_.holding()) {
        sl::PhysicsWorld* physics = sl::PhysicsWorld::of(engine());
        if (crash || !physics || !rearWheel) {
            takeOff_.drop();
        } else if (takeOff_.releaseHeldJump(TakeOffTiming::heightOverGround(
                       *physics, rearWheel->transform().position(), &gameObject()))) {
            jump();
        }
    }
    if (!isControllable) {
        if (dirt) dirt->stop();
        return;
    }
    if (accelerate) {
        if (rearWheel) {
            // The previous step may have left the brake lock on, and a locked wheel would not take
            // up the torque.
            rearWheel->setConstraints(rearWheelFree_);
            // Positive speed spins the wheel clockwise, rolling the bike towards +x.
            rearWheel->addTorque(Vec3(0.0f, 0.0f, -(speed * dt)), sl::ForceMode::Impulse);
        }
        if (dirt) {
            if (onGround) {
                if (!dirt->isPlaying()) dirt->play();
                if (rearWheel) dirt->transform().setPosition(rearWheel->transform().position());
            } else {
                dirt->stop();
            }
        }
    } else if (dirt) {
        dirt->stop();
    }
    // Drive and brake together: the lock comes second and wins.
    lockWheels(brake);

    // In tilt mode the lean grows with the tilt: at 0.5 g in the air the default factor is 10 *
    // 0.5 = 5, so leaning back applies 5 * 150 * dt. Otherwise the factor is used in full.
    const float factor = (inAir ? inAirRotationSpeed : groundedWeightFactor) * (forMobile ? std::abs(tiltX()) : 1.0f);
    if (body) {
        // Keyboard flags can both be set when one key follows the other without a pause; leaning
        // back then wins.
        if (left) {
            body->addTorque(Vec3(0.0f, 0.0f, dt * factor * kLeanBackStrength), sl::ForceMode::Force);
        } else if (right) {
            body->addTorque(Vec3(0.0f, 0.0f, dt * factor * -kLeanForwardStrength), sl::ForceMode::Force);
        }
    }
    // Last, so the steps above use the previous step's reading.
    probeGround();
}

void BikeController::probeGround() {
    sl::PhysicsWorld* physics = sl::PhysicsWorld::of(engine());
    // The bike's own parts never lie below its rear axle, so skipping them
    // changes no answer; it spares testing the ray against them.
    if (physics && rearWheel && body &&
        physics->raycast(rearWheel->transform().position(), -body->transform().up(), kGroundProbeLength, hit,
                         &gameObject())) {
        // The two readings are not opposites. Over a surface with another tag the bike is neither
        // on ground nor in the air: no dirt flies, but the grounded lean factor applies.
        onGround = hit.collider->gameObject().tag() == tags::kGround;
        inAir = false;
    } else {
        // Clears the old hit, so no collider from an earlier step lingers. The ray follows the
        // bike's own down direction, so an overturned bike usually reads as in the air.
        hit = sl::RaycastHit{};
        onGround = false;
        inAir = true;
    }
    takeOff_.stepped(!inAir, time().deltaTime);
}

// --- Handlers -------------------------------------------------------------------------------

void BikeController::OnJumpClick() {
    if (!JumpButtonCanClick || crash) return;
    // The button is spent by the press, even if the jump itself is held back for the lip.
    JumpButtonCanClick = false;
    invoke("ActivateJumpButton", kJumpRearmSeconds);
    // Works in the air too: the jump looks neither at the ground nor at control.
    sl::PhysicsWorld* physics = sl::PhysicsWorld::of(engine());
    float wheelHeight = TakeOffTiming::kWheelDownHeight;
    // Stays negative when no take-off was predicted, either because the wheel is not down or
    // because a needed part is missing.
    float takeOffIn = -1.0f;
    if (physics && body && rearWheel) {
        const Vec3 wheel = rearWheel->transform().position();
        wheelHeight = TakeOffTiming::heightOverGround(*physics, wheel, &gameObject());
        if (TakeOffTiming::wheelDown(wheelHeight)) {
            takeOffIn = takeOff_.secondsToTakeOff(*physics, wheel, body->velocity(), TakeOffTiming::kEarlySeconds,
                                                  &gameObject());
        }
    }
    // True means jump now; a press kept for later is fired by the physics step instead.
    if (takeOff_.pressed(wheelHeight, takeOffIn)) jump();
}

void BikeController::jump() {
    sl::Rigidbody* frame = body.get();
    if (!frame) return;
    float impulse = kJumpImpulse;
    if (sl::PhysicsWorld* physics = sl::PhysicsWorld::of(engine())) {
        // Gravity points down, so its y is negated to pass a positive strength.
        const float lift = takeOff_.lateLift(-physics->gravity().y);
        if (lift > 0.0f) {
            float mass = 0.0f;
            for (sl::Rigidbody* part : {body.get(), frontFork.get(), rearFork.get(), frontWheel.get(), rearWheel.get()}) {
                if (part) mass += part->mass();
            }
            // The lift is a speed, so it is multiplied by the mass of all five parts, because the
            // body must pull the others up with it. Example: a lift of 2 m/s on 10 kg in total
            // raises the impulse from 60 to 80.
            impulse += lift * mass;
        }
    }
    // Pushes along the world's up axis, not the bike's, so a tilted bike still jumps straight up.
    frame->addForce(Vec3(0.0f, 1.0f, 0.0f) * impulse, sl::ForceMode::Impulse);
}

void BikeController::ActivateJumpButton() { JumpButtonCanClick = true; }

void BikeController::ForwordSpeed_Down() {
    isForword = true;
    speed = kTouchSpeed;
    accelerate = true;
}

void BikeController::ForwordSpeed_Up() {
    speed = kTouchSpeed;
    isForword = false;
    accelerate = false;
}

// Shares the accelerate flag with the forward button; only the sign of speed tells them apart. At
// -45 the drive torque becomes +45 * dt, which rolls the bike towards -x.
void BikeController::BackSpeed_Down() {
    isMyBool = true;
    speed = -kTouchSpeed;
    accelerate = true;
}

void BikeController::BackSpeed_Up() {
    speed = -kTouchSpeed;
    isMyBool = false;
    accelerate = false;
}
