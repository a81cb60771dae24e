/*
 * Builds the bike, then hands its part references and tuning to a BikeController added on the
 * bike's root. Tuning is looked up by the index stored in the finished assembly, not by the one
 * passed in. The seat is added after the build, while the rider still holds the pose that
 * RiderSeat measures him in.
 */
#include "game/riding/RidingBike.h"

#include "engine/core/GameObject.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/riding/BikeController.h"
#include "game/riding/RiderSeat.h"

RidingBike buildRidingBike(sl::Engine& engine, int bikeIndex, const sl::Vec3& position, sl::GameObject* parent) {
    RidingBike bike;
    bike.parts = buildBike(engine, bikeIndex, position, parent);
    const BikeAssembly& p = bike.parts;
    const BikeSpec& tuning = bikeSpec(p.index);
    auto& c = p.root->addComponent<BikeController>();
    c.body = p.body;
    c.frontFork = p.frontFork;
    c.rearFork = p.rearFork;
    c.frontWheel = p.frontWheel;
    c.rearWheel = p.rearWheel;
    c.speed = tuning.speed;
    c.groundedWeightFactor = tuning.groundedWeightFactor;
    c.inAirRotationSpeed = tuning.inAirRotationSpeed;
    c.leftHand = p.rider.leftHand;
    c.rightHand = p.rider.rightHand;
    c.leftFoot = p.rider.leftFoot;
    c.rightFoot = p.rider.rightFoot;
    c.hips = p.rider.hips;
    c.leanBackwardTargetPosition = p.rider.leanBackwardTargetPosition;
    c.leanForwardTargetPosition = p.rider.leanForwardTargetPosition;
    c.midPosition = p.rider.midPosition;
    c.dirt = p.dirt;
    // Without a rider root or a frame body there is nothing to seat or to seat it on, so the
    // controller's riderSeat keeps its default.
    if (p.rider.root && p.body) {
        auto& seat = p.rider.root->addComponent<RiderSeat>();
        seat.seat(p.rider, *p.body, p.layout);
        c.riderSeat = &seat;
    }
    bike.controller = &c;
    return bike;
}
