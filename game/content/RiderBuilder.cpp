#include "game/content/RiderBuilder.h"

#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/BikeBuilder.h"
#include "game/content/PartBuilding.h"
#include "game/content/RiderLooks.h"
#include "game/state/PhysicsLayers.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>

namespace {

using sl::GameObject;
using sl::Rigidbody;
using sl::Vec3;
using sl::Vec4;

// Masses in kilograms: light against the bike, so the rider rides along
// rather than steering it, yet heavy enough to fall like a body.
constexpr float kPelvisMass = 1.5f;
constexpr float kTorsoMass = 2.5f;
constexpr float kHeadMass = 0.8f;
constexpr float kUpperArmMass = 0.35f;
constexpr float kLowerArmMass = 0.3f;
constexpr float kUpperLegMass = 0.8f;
constexpr float kLowerLegMass = 0.5f;

// The hips drive: stiff enough to hold the upper body up against gravity,
// soft enough that the posture eases from one lean to the other.
constexpr sl::JointDrive kHipsDrive{2200.0f, 90.0f};
// The spine and neck hold the upper body and head in their riding pose, but
// only up to a torque a hard knock overcomes: a body with muscle tone, not a
// doll on springs (degrees, per second, newton-metres).
constexpr sl::JointServo kSpineTone{0.0f, 8.0f, 30.0f};
constexpr sl::JointServo kNeckTone{0.0f, 8.0f, 4.0f};

Rigidbody& riderBody(GameObject& part, float mass) {
    part.setLayer(layers::kRagdoll);
    auto& rb = part.addComponent<Rigidbody>(mass);
    rb.setAngularDrag(0.1f);
    return rb;
}

// A limb from `from` to `to` (root frame): a capsule body turned along it.
GameObject& limb(sl::Engine& engine, GameObject& parent, std::string name, const Vec3& from, const Vec3& to,
                 float radius, float mass, const RiderLooks& looks, bool withEnd = false) {
    GameObject& part = segmentObject(engine, parent, std::move(name), from, to);
    const float length = glm::length(to - from);
    riderBody(part, mass);
    part.addComponent<sl::CapsuleCollider>(radius, std::max(length, 2.0f * radius), sl::ShapeAxis::Y);
    looks.drawLimb(part, length, radius, withEnd);
    return part;
}

// Hinges `part` about z to `other` at `worldPoint` (root frame), within limits.
sl::HingeJoint& hingeAt(GameObject& root, GameObject& part, Rigidbody& other, const Vec3& rootPoint,
                        const sl::JointLimits* limits, const sl::JointServo* tone = nullptr) {
    auto& hinge = part.addComponent<sl::HingeJoint>();
    if (tone) hinge.setServo(*tone);
    hinge.connectedBody = &other;
    const Vec3 world = root.transform().transformPoint(rootPoint);
    hinge.anchor = part.transform().inverseTransformPoint(world);
    hinge.axis = glm::inverse(part.transform().rotation()) * Vec3(0.0f, 0.0f, 1.0f);
    if (limits) hinge.setLimits(*limits);
    return hinge;
}

}  // namespace

RiderAssembly buildRider(sl::Engine& engine, GameObject& bikeRoot, Rigidbody& bikeBody, const BikeLayout& L) {
    RiderAssembly r;
    const RiderLooks looks(engine);

    // The parts never collide with one another: crossing limbs cannot push the
    // body apart, and the sensor on the torso never reports the rider himself.
    sl::PhysicsWorld::ensure(engine).ignoreLayerCollision(layers::kRagdoll, layers::kRagdoll);

    GameObject& root = engine.createObject("Rider", &bikeRoot);
    r.root = &root;

    // Pelvis: a capsule across the hips, just clear of the seat.
    GameObject& pelvis = engine.createObject("Pelvis", &root);
    pelvis.transform().setLocalPosition(L.pelvis);
    Rigidbody& pelvisBody = riderBody(pelvis, kPelvisMass);
    const float hipsWidth = 2.0f * L.legHalfWidth + 0.12f;
    pelvis.addComponent<sl::CapsuleCollider>(0.11f, hipsWidth, sl::ShapeAxis::Z);
    looks.drawPelvis(pelvis, hipsWidth);
    r.pelvis = &pelvis;

    GameObject& torso = limb(engine, root, "Torso", L.torsoBottom, L.torsoTop, RiderLooks::kTorsoRadius, kTorsoMass, looks);
    r.torso = &torso;
    r.torsoBody = torso.getComponent<Rigidbody>();
    const sl::JointLimits spine{-30.0f, 35.0f};
    hingeAt(bikeRoot, torso, pelvisBody, L.torsoBottom, &spine, &kSpineTone);

    // Head with helmet and visor.
    GameObject& head = engine.createObject("Head", &root);
    head.transform().setLocalPosition(L.head);
    riderBody(head, kHeadMass);
    head.addComponent<sl::SphereCollider>(0.13f);
    looks.drawHead(head);
    r.head = &head;
    const sl::JointLimits neck{-35.0f, 35.0f};
    hingeAt(bikeRoot, head, *r.torsoBody, L.neck, &neck, &kNeckTone);

    // Arms and legs, left (+z) then right.
    const sl::JointLimits shoulderRange{-120.0f, 120.0f};
    const sl::JointLimits elbowRange{-80.0f, 80.0f};
    const sl::JointLimits hipRange{-80.0f, 80.0f};
    const sl::JointLimits kneeRange{-100.0f, 60.0f};
    for (float side : {1.0f, -1.0f}) {
        const bool left = side > 0.0f;
        const std::string prefix = left ? "Left" : "Right";
        const Vec3 shoulder = onSide(L.shoulder, side, L.gripHalfWidth);
        const Vec3 elbow = onSide(L.elbow, side, L.gripHalfWidth);
        const Vec3 grip = onSide(L.grip, side, L.gripHalfWidth);
        const Vec3 hip = onSide(L.hip, side, L.legHalfWidth);
        const Vec3 knee = onSide(L.knee, side, L.legHalfWidth);
        const Vec3 peg = onSide(L.peg, side, L.legHalfWidth);

        GameObject& upperArm = limb(engine, root, prefix + "UpperArm", shoulder, elbow, RiderLooks::kUpperArmRadius,
                                    kUpperArmMass, looks);
        GameObject& lowerArm = limb(engine, root, prefix + "LowerArm", elbow, grip, RiderLooks::kLowerArmRadius,
                                    kLowerArmMass, looks, true);
        GameObject& upperLeg = limb(engine, root, prefix + "UpperLeg", hip, knee, RiderLooks::kUpperLegRadius,
                                    kUpperLegMass, looks);
        GameObject& lowerLeg = limb(engine, root, prefix + "LowerLeg", knee, peg, RiderLooks::kLowerLegRadius,
                                    kLowerLegMass, looks, true);
        hingeAt(bikeRoot, upperArm, *r.torsoBody, shoulder, &shoulderRange);
        hingeAt(bikeRoot, lowerArm, *upperArm.getComponent<Rigidbody>(), elbow, &elbowRange);
        hingeAt(bikeRoot, upperLeg, pelvisBody, hip, &hipRange);
        hingeAt(bikeRoot, lowerLeg, *upperLeg.getComponent<Rigidbody>(), knee, &kneeRange);
        // Held on: hands on the grips, feet on the pegs.
        sl::HingeJoint& hand = hingeAt(bikeRoot, lowerArm, bikeBody, grip, nullptr);
        sl::HingeJoint& foot = hingeAt(bikeRoot, lowerLeg, bikeBody, peg, nullptr);
        (left ? r.leftUpperArm : r.rightUpperArm) = &upperArm;
        (left ? r.leftLowerArm : r.rightLowerArm) = &lowerArm;
        (left ? r.leftUpperLeg : r.rightUpperLeg) = &upperLeg;
        (left ? r.leftLowerLeg : r.rightLowerLeg) = &lowerLeg;
        (left ? r.leftHand : r.rightHand) = &hand;
        (left ? r.leftFoot : r.rightFoot) = &foot;
    }

    // Hips: a sprung joint to the frame whose target moves the pelvis fore and
    // aft; the hinged arms and legs follow, so the whole rider leans.
    auto& hips = pelvis.addComponent<sl::ConfigurableJoint>();
    hips.connectedBody = &bikeBody;
    hips.xMotion = sl::JointMotion::Limited;
    hips.yMotion = sl::JointMotion::Limited;
    hips.linearLimit = 0.2f;
    // The pelvis keeps the seat's angle (all turns locked); the spine's tone
    // holds the upper body on it, the hips slide fore and aft.
    hips.xDrive = kHipsDrive;
    hips.yDrive = kHipsDrive;
    r.hips = &hips;
    r.leanBackwardTargetPosition = L.leanBackward;
    r.midPosition = L.mid;
    r.leanForwardTargetPosition = L.leanForward;

    // The crash sensor on the torso, covering torso and head.
    GameObject& sensor = engine.createObject("BodySensor", &torso);
    sensor.setLayer(layers::kRagdoll);
    sensor.transform().setLocalPosition(Vec3(0.0f, 0.18f, 0.0f));
    sensor.addComponent<Rigidbody>(0.1f).setKinematic(true);
    sensor.addComponent<sl::CapsuleCollider>(0.17f, 0.95f, sl::ShapeAxis::Y).setTrigger(true);
    r.sensor = &sensor;
    return r;
}
