#include "game/riding/RiderSeat.h"

#include "engine/core/GameObject.h"
#include "engine/math/Euler.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/BikeLayout.h"
#include "game/content/PartBuilding.h"
#include "game/content/RiderBuilder.h"

#include <algorithm>
#include <cmath>

namespace {

using sl::Quat;
using sl::Vec3;

// How far the upper body pitches with the hips: forward over the tank when
// they slide forward, back when they slide back (degrees per metre).
constexpr float kSpinePitchPerMetre = -90.0f;
constexpr float kSpinePitchLimit = 25.0f;

Quat aboutZ(float degrees) { return sl::angleAxis(degrees, Vec3(0.0f, 0.0f, 1.0f)); }

float cross2(const Vec3& a, const Vec3& b) { return a.x * b.y - a.y * b.x; }

// The middle joint of a two-part limb from `from` towards `to` with parts of
// length a and b, bent to `side` of the line (+1: counter-clockwise). Out of
// reach, the limb points straight at `to`.
Vec3 bendPoint(const Vec3& from, const Vec3& to, float a, float b, float side) {
    Vec3 d = to - from;
    d.z = 0.0f;
    const float length = glm::length(d);
    const Vec3 along = length > 1e-6f ? d / length : Vec3(1.0f, 0.0f, 0.0f);
    const float reach = std::clamp(length, std::abs(a - b) + 1e-4f, a + b - 1e-4f);
    const float x = (a * a - b * b + reach * reach) / (2.0f * reach);
    const float h = std::sqrt(std::max(a * a - x * x, 0.0f));
    const Vec3 across(-along.y, along.x, 0.0f);
    return from + along * x + across * (h * side);
}

}  // namespace

float RiderSeat::Limb::length() const { return glm::length(restTo - restFrom); }

void RiderSeat::seat(const RiderAssembly& rider, sl::Rigidbody& frame, const BikeLayout& L) {
    frame_ = &frame;
    hips_ = rider.hips;
    const sl::Transform& frameT = frame.gameObject().transform();
    const sl::Transform* root = rider.root->transform().parent();
    auto toFrame = [&](const Vec3& p) { return frameT.inverseTransformPoint(root ? root->transformPoint(p) : p); };

    pelvis_ = rider.pelvis;
    torso_ = rider.torso;
    head_ = rider.head;
    restPelvis_ = toFrame(L.pelvis);
    restTorsoBottom_ = toFrame(L.torsoBottom);
    restTorsoTop_ = toFrame(L.torsoTop);
    restHead_ = toFrame(L.head);

    auto massOf = [](const sl::GameObject* part) {
        const sl::Rigidbody* body = part ? part->getComponent<sl::Rigidbody>() : nullptr;
        return body ? body->mass() : 0.0f;
    };
    masses_ = {massOf(rider.pelvis), massOf(rider.torso), massOf(rider.head)};
    auto twoPart = [&](sl::GameObject* upper, sl::GameObject* lower, const Vec3& a, const Vec3& b, const Vec3& c) {
        TwoPartLimb limb;
        limb.upper = {upper, toFrame(a), toFrame(b)};
        limb.lower = {lower, toFrame(b), toFrame(c)};
        limb.upper.mass = massOf(upper);
        limb.lower.mass = massOf(lower);
        const float turn = cross2(limb.lower.restTo - limb.upper.restFrom, limb.upper.restTo - limb.upper.restFrom);
        limb.bendSide = turn >= 0.0f ? 1.0f : -1.0f;
        return limb;
    };
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;
        arms_[i] = twoPart(i == 0 ? rider.leftUpperArm : rider.rightUpperArm,
                           i == 0 ? rider.leftLowerArm : rider.rightLowerArm, onSide(L.shoulder, side, L.gripHalfWidth),
                           onSide(L.elbow, side, L.gripHalfWidth), onSide(L.grip, side, L.gripHalfWidth));
        legs_[i] = twoPart(i == 0 ? rider.leftUpperLeg : rider.rightUpperLeg,
                           i == 0 ? rider.leftLowerLeg : rider.rightLowerLeg, onSide(L.hip, side, L.legHalfWidth),
                           onSide(L.knee, side, L.legHalfWidth), onSide(L.peg, side, L.legHalfWidth));
    }

    // Everything that held him or held him together goes quiet.
    const sl::Joint* holds[] = {rider.leftHand, rider.rightHand, rider.leftFoot, rider.rightFoot, rider.hips};
    float sprungMass = 0.0f;
    for (sl::GameObject* part : {rider.head, rider.torso, rider.pelvis, rider.leftUpperArm, rider.leftLowerArm,
                                 rider.rightUpperArm, rider.rightLowerArm, rider.leftUpperLeg, rider.leftLowerLeg,
                                 rider.rightUpperLeg, rider.rightLowerLeg}) {
        if (!part) continue;
        if (auto* body = part->getComponent<sl::Rigidbody>()) {
            body->setEnabled(false);
            bodies_.emplace_back(body);
            riderMass_ += body->mass();
            if (part == rider.head || part == rider.torso || part == rider.pelvis) sprungMass += body->mass();
        }
        for (sl::Joint* joint : part->getComponents<sl::Joint>()) {
            joint->setEnabled(false);
            if (std::find(std::begin(holds), std::end(holds), joint) == std::end(holds)) ownJoints_.emplace_back(joint);
        }
    }
    // The hips spring carries the upper body: its stiffness and damping per kilogram.
    if (rider.hips && sprungMass > 0.0f) {
        stiffness_ = rider.hips->xDrive.positionSpring / sprungMass;
        damping_ = rider.hips->xDrive.positionDamper / sprungMass;
        travel_ = std::abs(rider.hips->linearLimit);
    }
    offset_ = rider.hips ? rider.hips->targetPosition() : Vec3(0.0f);
    seated_ = true;
}

void RiderSeat::start() {
    if (seated_) addRiderWeight();
}

// The frame carries the rider's mass, and his parts' turning inertia as point
// masses about its centre. The centre itself stays where it is: moving it
// would rebuild the bike's joints. The weight's lever is added as a torque.
void RiderSeat::addRiderWeight() {
    sl::Rigidbody* frame = frame_.get();
    if (!frame) return;
    const sl::Transform& frameT = frame->gameObject().transform();
    frameMass_ = frame->mass();
    const Vec3 frameCentre = frame->centerOfMass();
    Vec3 inertia = frame->inertiaTensor();
    for (const auto& ref : bodies_) {
        const sl::Rigidbody* body = ref.get();
        if (!body) continue;
        const Vec3 d = frameT.inverseTransformPoint(body->transform().position()) - frameCentre;
        inertia += body->mass() * Vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
    }
    frame->setMass(frameMass_ + riderMass_);
    frame->setInertiaTensor(inertia);
}

// What the rider's weight does that the frame's centre cannot: it hangs off
// his own centre, so it turns the bike about the frame's centre. He presses
// on the frame with his weight and with the hips spring's pull (which is how
// speeding up, braking and landings reach the frame through him, softened):
// leaning back he lifts the front, a hard stop pitches the nose down.
void RiderSeat::applyWeightLever() {
    sl::Rigidbody* frame = frame_.get();
    if (!frame || frame->isKinematic() || riderMass_ <= 0.0f) return;
    const sl::Transform& F = frame->transform();
    const Quat frameRotation = F.rotation();
    const Vec3 centre = F.position() + frameRotation * riderCentre_;
    const sl::PhysicsWorld* physics = sl::PhysicsWorld::of(engine());
    const Vec3 gravity = physics ? physics->gravity() : Vec3(0.0f, -9.81f, 0.0f);
    const Vec3 target = hips_ ? hips_->targetPosition() : Vec3(0.0f);
    const Vec3 pull = frameRotation * (stiffness_ * (offset_ - target) + damping_ * offsetVelocity_);
    const Vec3 lever = centre - frame->worldCenterOfMass();
    frame->addTorque(glm::cross(lever, riderMass_ * (gravity + pull)), sl::ForceMode::Force);
}

void RiderSeat::fixedUpdate() {
    if (!seated_) return;
    bounce(time().deltaTime);
    pose(false);
    applyWeightLever();
}

// After the frame's last physics step of the frame, for the picture.
void RiderSeat::lateUpdate() {
    if (seated_) pose(true);
}

// The hips spring as a damped oscillator in the frame's axes: pulled to the
// posture target, pushed against the frame's acceleration, within the slide.
void RiderSeat::bounce(float dt) {
    sl::Rigidbody* frame = frame_.get();
    if (!frame || dt <= 0.0f) return;
    const Vec3 target = hips_ ? hips_->targetPosition() : Vec3(0.0f);
    const Vec3 velocity = frame->isKinematic() ? Vec3(0.0f) : frame->velocity();
    const Vec3 worldAcceleration = haveFrameVelocity_ ? (velocity - lastFrameVelocity_) / dt : Vec3(0.0f);
    lastFrameVelocity_ = velocity;
    haveFrameVelocity_ = !frame->isKinematic();
    Vec3 acceleration = glm::inverse(frame->transform().rotation()) * worldAcceleration;
    acceleration = -stiffness_ * (offset_ - target) - damping_ * offsetVelocity_ - acceleration;
    acceleration.z = 0.0f;
    offsetVelocity_ += acceleration * dt;
    offset_ += offsetVelocity_ * dt;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(offset_[axis]) > travel_) {
            offset_[axis] = std::copysign(travel_, offset_[axis]);
            offsetVelocity_[axis] = 0.0f;
        }
    }
    offset_.z = 0.0f;
}

void RiderSeat::pose(bool wholeBody) {
    sl::Rigidbody* frame = frame_.get();
    if (!frame) return;
    const sl::Transform& F = frame->transform();
    const Vec3 framePosition = F.position();
    const Quat frameRotation = F.rotation();
    // The parts hang under this object: their local poses are written straight,
    // with the frame's and this object's world poses worked out once.
    const sl::Transform& holder = transform();
    const Quat toHolder = glm::inverse(holder.rotation());
    const Vec3 holderPosition = holder.position();
    Vec3 weighted(0.0f);
    auto place = [&](sl::GameObject* part, float mass, const Vec3& position, const Quat& rotation, bool write) {
        weighted += mass * position;
        if (!part || !write) return;
        const Vec3 world = framePosition + frameRotation * position;
        sl::Transform& t = part->transform();
        if (t.parent() == &holder) {
            t.setLocalPosition(toHolder * (world - holderPosition));
            t.setLocalRotation(toHolder * frameRotation * rotation);
        } else {
            t.setPositionAndRotation(world, frameRotation * rotation);
        }
    };
    auto placeSegment = [&](sl::GameObject* part, float mass, const Vec3& from, const Vec3& to, bool write) {
        place(part, mass, (from + to) * 0.5f, alongSegment(from, to), write);
    };

    place(pelvis_, masses_.pelvis, restPelvis_ + offset_, Quat(1.0f, 0.0f, 0.0f, 0.0f), true);
    const float pitch = std::clamp(kSpinePitchPerMetre * offset_.x, -kSpinePitchLimit, kSpinePitchLimit);
    const Quat lean = aboutZ(pitch);
    const Vec3 spineBase = restTorsoBottom_ + offset_;
    auto onTorso = [&](const Vec3& restPoint) { return spineBase + lean * (restPoint - restTorsoBottom_); };
    // The torso carries the crash sensor: it is placed for every physics step.
    placeSegment(torso_, masses_.torso, spineBase, onTorso(restTorsoTop_), true);
    place(head_, masses_.head, onTorso(restHead_), lean, wholeBody);

    auto reach = [&](const TwoPartLimb& limb, const Vec3& root) {
        const float upperLength = limb.upper.length();
        const float lowerLength = limb.lower.length();
        const Vec3 end = limb.lower.restTo;
        Vec3 joint = bendPoint(root, end, upperLength, lowerLength, limb.bendSide);
        joint.z = root.z;
        Vec3 towardsEnd = end - joint;
        towardsEnd.z = 0.0f;
        const float gap = glm::length(towardsEnd);
        const Vec3 hand = gap > 1e-6f ? joint + towardsEnd * (lowerLength / gap) : end;
        placeSegment(limb.upper.part, limb.upper.mass, root, joint, wholeBody);
        placeSegment(limb.lower.part, limb.lower.mass, joint, Vec3(hand.x, hand.y, end.z), wholeBody);
    };
    for (const TwoPartLimb& arm : arms_) reach(arm, onTorso(arm.upper.restFrom));
    for (const TwoPartLimb& leg : legs_) reach(leg, leg.upper.restFrom + offset_);
    if (riderMass_ > 0.0f) riderCentre_ = weighted / riderMass_;
}

void RiderSeat::release() {
    if (!seated_) return;
    // From the frame as simulated: the last pose for the picture was worked
    // out from where the frame was drawn, a step behind.
    pose(true);
    seated_ = false;
    sl::Rigidbody* frame = frame_.get();
    if (frame && frameMass_ > 0.0f) {
        frame->setMass(frameMass_);
        frame->resetInertiaTensor();
    }
    // Each part leaves moving as the point of the frame it sat on.
    for (const auto& ref : bodies_) {
        sl::Rigidbody* body = ref.get();
        if (!body) continue;
        const Vec3 velocity = frame ? frame->pointVelocity(body->transform().position()) : Vec3(0.0f);
        const Vec3 spin = frame ? frame->angularVelocity() : Vec3(0.0f);
        body->setEnabled(true);
        body->setVelocity(velocity);
        body->setAngularVelocity(spin);
    }
    for (const auto& joint : ownJoints_) {
        if (joint) joint->setEnabled(true);
    }
}
