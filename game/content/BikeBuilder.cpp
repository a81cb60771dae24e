/*
 * Assembles a bike from rigid bodies, colliders, joints, meshes and effects, and hands back plain
 * pointers to the pieces. The work runs outwards from the frame: the fork and swing arm are
 * jointed to it, then the wheels to those two, because a joint needs the body it connects to.
 * Effects, sound and the rider hang on that assembly, and the spin damper comes last since it
 * collects the bodies made before it. Places come from the bike's layout, masses and spring
 * strengths from its spec.
 */
#include "game/content/BikeBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/BikeMeshes.h"
#include "game/content/PartBuilding.h"
#include "game/content/SpinDamping.h"
#include "game/state/MaterialNames.h"
#include "game/state/PhysicsLayers.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

using sl::GameObject;
using sl::Rigidbody;
using sl::Vec3;
using sl::Vec4;

// What stays free is movement along x and y and rotation about z, which is what driving, jumping
// and flipping need.
constexpr auto kRidingPlane = sl::RigidbodyConstraints::FreezePositionZ | sl::RigidbodyConstraints::FreezeRotationX |
                              sl::RigidbodyConstraints::FreezeRotationY;

// Suspension limits of the swing arm about its rest angle, degrees: compressing
// turns it clockwise (the axle rises).
constexpr float kSwingArmCompression = -18.0f;
// The arm may drop less than it may rise. On an arm 0.5 m long, 18 degrees lets the axle travel
// about 16 cm along its arc, and 8 degrees about 7 cm.
constexpr float kSwingArmExtension = 8.0f;


// Shared start for the frame, fork, swing arm and wheels, so all five obey the same layer and
// plane. The caller adds the collider and any joint.
Rigidbody& bikeBody(GameObject& part, float mass) {
    part.setLayer(layers::kMotorcycle);
    auto& rb = part.addComponent<Rigidbody>(mass);
    rb.setConstraints(kRidingPlane);
    rb.setNeverSleep(true);  // driven by torques a sleeping body would ignore
    return rb;
}

// A soft glow that drifts upwards and fades, parented to the frame so that it follows the bike
// through a flip.
sl::ParticleSystem& flipBurst(sl::Engine& engine, GameObject& body, const char* name, const Vec4& colour,
                              std::uint32_t seed) {
    GameObject& o = engine.createObject(name, &body);
    // Measured from the frame's centre, not the ground: with the layout's default centre at 0.68 m
    // this is 1.58 m up, about the height of the rider's neck.
    o.transform().setLocalPosition(Vec3(0.0f, 0.9f, 0.0f));
    auto& burst = o.addComponent<sl::ParticleSystem>(seed);
    // No steady stream: a burst has to be asked for.
    burst.rate = 0.0f;
    burst.startSpeed = 0.6f;
    burst.spreadAngle = 10.0f;
    burst.lifetime = 0.9f;
    burst.gravity = Vec3(0.0f, 1.0f, 0.0f);
    burst.startSize = 1.2f;
    burst.endSize = 2.6f;
    burst.startColor = colour;
    // Same colour with zero alpha, so the particles fade out without changing hue.
    burst.endColor = Vec4(colour.r, colour.g, colour.b, 0.0f);
    burst.additive = true;
    return burst;
}

sl::ParticleSystem& dirtSpray(sl::Engine& engine, GameObject& root) {
    GameObject& o = engine.createObject("Dirt", &root);
    auto& dirt = o.addComponent<sl::ParticleSystem>(7u);
    dirt.rate = 45.0f;
    // Backwards and up, about 39 degrees above level, for a bike that faces +x.
    dirt.direction = Vec3(-1.0f, 0.8f, 0.0f);
    dirt.spreadAngle = 30.0f;
    dirt.startSpeed = 3.5f;
    dirt.lifetime = 0.6f;
    dirt.startSize = 0.12f;
    dirt.endSize = 0.35f;
    dirt.startColor = Vec4(0.55f, 0.4f, 0.25f, 0.9f);
    dirt.endColor = Vec4(0.6f, 0.5f, 0.35f, 0.0f);
    return dirt;
}

// Needs bike.body set. The source sits on the frame because the root stays behind when the bike
// rides off.
void addEngineSound(BikeAssembly& bike) {
    auto& source = bike.body->gameObject().addComponent<sl::AudioSource>();
    source.setLoop(true);
    source.setVolume(0.55f);
    bike.engineSound = &source;
}

}  // namespace

// An index out of range, such as -1 or 7, becomes 0 before it reaches the name tables, which have
// no check of their own here.
std::vector<std::shared_ptr<sl::Material>> bikeFrameMaterials(sl::Engine& engine, int bikeIndex) {
    if (bikeIndex < 0 || bikeIndex >= kBikeCount) bikeIndex = 0;
    const BikeSpec& tuning = bikeSpec(bikeIndex);
    // The paint and handlebar materials the garage writes its colour choices into.
    const std::string_view handleName = materials::kBikeHandlebar[static_cast<std::size_t>(bikeIndex)];
    // The order must match kPaintSlot, kHandlebarSlot and kDetailSlot. A bike whose handlebar name
    // is empty gets a new material in its metal colour, shared with no other bike.
    return {sharedMaterial(engine, materials::kBikePaint[static_cast<std::size_t>(bikeIndex)], tuning.paint),
            !handleName.empty() ? sharedMaterial(engine, handleName, tuning.metal)
                       : std::make_shared<sl::Material>("Handlebar", tuning.metal),
            std::make_shared<sl::Material>("Bike details")};
}

BikeAssembly buildBike(sl::Engine& engine, int bikeIndex, const Vec3& position, GameObject* parent) {
    sl::PhysicsWorld::ensure(engine);
    if (bikeIndex < 0 || bikeIndex >= kBikeCount) bikeIndex = 0;  // bikeSpec logs it
    const BikeSpec& tuning = bikeSpec(bikeIndex);
    BikeAssembly bike;
    bike.index = bikeIndex;
    bike.layout = bikeLayout(tuning);
    // Refers into the assembly being filled, so the returned layout is the very one the parts were
    // placed by.
    const BikeLayout& L = bike.layout;

    GameObject& root = engine.createObject("Bike" + std::to_string(bikeIndex), parent);
    root.transform().setPosition(position);
    bike.root = &root;

    // Frame.
    GameObject& body = engine.createObject("Body", &root);
    body.transform().setLocalPosition(L.bodyCentre);
    bike.body = &bikeBody(body, tuning.bodyMass);
    auto& frameShape = body.addComponent<sl::BoxCollider>(L.bodySize);
    // Grippy: a bike down on its frame scrapes to a stop instead of sliding on as if on ice.
    frameShape.friction = 1.6f;
    drawPart(body, [&] { return bikemesh::frame(tuning, L); }, bikeFrameMaterials(engine, bikeIndex));

    // Front fork: slides along its own axis against a spring.
    GameObject& fork = segmentObject(engine, root, "FrontFork", L.frontAxle, L.steeringHead);
    const float forkLength = glm::length(L.steeringHead - L.frontAxle);
    bike.frontFork = &bikeBody(fork, tuning.forkMass);
    fork.addComponent<sl::BoxCollider>(Vec3(0.08f, 0.75f * forkLength, 0.18f));
    auto& slide = fork.addComponent<sl::ConfigurableJoint>();
    slide.connectedBody = bike.body;
    // The joint's x axis is laid along the fork's own y, so xMotion, linearLimit and xDrive below
    // all act along the legs. With a stiffness of 1600, a 2 cm slide is pushed back with 32 N.
    slide.axis = Vec3(0.0f, 1.0f, 0.0f);
    slide.secondaryAxis = Vec3(1.0f, 0.0f, 0.0f);
    slide.xMotion = sl::JointMotion::Limited;
    slide.linearLimit = tuning.forkTravel;
    slide.xDrive = sl::JointDrive{tuning.forkStiffness, tuning.forkDamping};
    drawPart(fork, [&] { return bikemesh::fork(tuning, forkLength); });

    // Swing arm: turns about its pivot on the frame against a spring.
    GameObject& arm = segmentObject(engine, root, "RearFork", L.rearAxle, L.swingArmPivot);
    const float armLength = glm::length(L.swingArmPivot - L.rearAxle);
    bike.rearFork = &bikeBody(arm, tuning.swingArmMass);
    // The arm turns the wheel with it: give it the wheel's share of the turning
    // inertia about the pivot, so its spring and damper work against a body of
    // the right heft (the joint solver sees the arm alone).
    const float carried = tuning.wheelMass * armLength * armLength;
    // A 2 kg wheel on a 0.5 m arm gives 2 x 0.5 x 0.5 = 0.5 about x and z, and a twentieth of
    // that, 0.025, about the arm's length.
    bike.rearFork->setInertiaTensor(Vec3(carried, 0.05f * carried, carried));
    arm.addComponent<sl::BoxCollider>(Vec3(0.07f, armLength, 0.16f));
    auto& pivot = arm.addComponent<sl::HingeJoint>();
    pivot.connectedBody = bike.body;
    // The arm's origin is at its middle with +y towards the frame, so half its length up is the
    // pivot end.
    pivot.anchor = Vec3(0.0f, 0.5f * armLength, 0.0f);
    pivot.useSpring = true;
    pivot.setSpring({tuning.swingArmStiffness, tuning.swingArmDamping, 0.0f});
    pivot.setLimits({kSwingArmCompression, kSwingArmExtension});
    drawPart(arm, [&] { return bikemesh::swingArm(tuning, armLength); });

    // Wheels on z axles.
    auto wheel = [&](const char* name, const Vec3& axle, Rigidbody& carrier) -> Rigidbody& {
        GameObject& w = engine.createObject(name, &root);
        w.transform().setLocalPosition(axle);
        Rigidbody& rb = bikeBody(w, tuning.wheelMass);
        rb.setAngularDrag(0.02f);
        auto& tyre = w.addComponent<sl::CylinderCollider>(tuning.wheelRadius, tuning.wheelWidth, sl::ShapeAxis::Z);
        tyre.roundInPlane = true;  // a ball while the bike rides in its plane; a wheel again after a crash
        tyre.friction = tuning.tyreGrip;
        // The wheel's origin already lies on its axle, so no anchor is set, unlike the swing arm's
        // hinge.
        auto& axleJoint = w.addComponent<sl::HingeJoint>();
        axleJoint.connectedBody = &carrier;
        drawPart(w, [&] { return bikemesh::wheel(tuning); });
        return rb;
    };
    // Each wheel hangs on its fork or arm and not on the frame, so the suspension carries it.
    bike.frontWheel = &wheel("FrontWheel", L.frontAxle, *bike.frontFork);
    bike.rearWheel = &wheel("RearWheel", L.rearAxle, *bike.rearFork);

    bike.dirt = &dirtSpray(engine, root);
    bike.dirt->transform().setLocalPosition(L.rearAxle);
    bike.backflipParticle = &flipBurst(engine, body, "backflip particle", Vec4(1.0f, 0.85f, 0.2f, 1.0f), 11u);
    bike.frontflipParticle = &flipBurst(engine, body, "frontflip particle", Vec4(0.3f, 0.9f, 1.0f, 1.0f), 12u);
    addEngineSound(bike);

    bike.rider = buildRider(engine, root, *bike.body, L);

    auto& spin = root.addComponent<SpinDamping>();
    spin.wheelRadius = tuning.wheelRadius;
    spin.wheels = {bike.frontWheel, bike.rearWheel};
    spin.frame = bike.body;
    spin.parts = {bike.body, bike.frontFork, bike.rearFork, bike.frontWheel, bike.rearWheel};
    const RiderAssembly& r = bike.rider;
    // Adds the rider's bodies to the five of the bike, 16 in all when all eleven limbs exist; a
    // null limb is skipped.
    for (GameObject* limb : {r.pelvis, r.torso, r.head, r.leftUpperArm, r.leftLowerArm, r.rightUpperArm,
                             r.rightLowerArm, r.leftUpperLeg, r.leftLowerLeg, r.rightUpperLeg, r.rightLowerLeg}) {
        if (limb) spin.parts.push_back(limb->getComponent<Rigidbody>());
    }
    return bike;
}
