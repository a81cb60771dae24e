// The crash hand-over: what a raised crash flag does, that it does it once, that
// it is seen before a default-order behaviour lowers the flag, and that the
// released rider falls like a body.
#include "RidingTestSupport.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/riding/CameraFollow.h"
#include "game/state/PhysicsLayers.h"

namespace riding_test {
namespace {

// Lowers the crash flag in its per-frame step, as the level controller does.
class CrashLowerer : public sl::Behaviour {
public:
    void update() override { BikeController::crash = false; }
};

class BikeCrash : public RidingTest {
protected:
    void SetUp() override {
        flatGround(engine);
        // The lowerer exists before the bike: creation order must not matter.
        engine.createObject("Level").addComponent<CrashLowerer>();
        addBike(1);
        sl::GameObject& camera = engine.createObject("Main Camera");
        camera.addComponent<sl::Camera>();
        follow = &camera.addComponent<CameraFollow>();
        follow->targets.assign(4, &body().gameObject());
        settle();
    }
    std::vector<sl::Rigidbody*> bikeParts() {
        const BikeAssembly& p = bike.parts;
        return {p.body, p.frontFork, p.rearFork, p.frontWheel, p.rearWheel};
    }
    CameraFollow* follow = nullptr;
};

TEST_F(BikeCrash, HandsTheRiderOverToRagDollPhysicsOnce) {
    EXPECT_EQ(follow->target.get(), &body().gameObject());
    const int motorcycle = layers::kMotorcycle;
    const int ragdoll = layers::kRagdoll;
    EXPECT_FALSE(world.layersCollide(motorcycle, ragdoll));
    ASSERT_EQ(world.jointCount(), kSeatedJoints);

    BikeController::crash = true;
    frames(1);
    EXPECT_FALSE(BikeController::crash);  // lowered by the level's step, after the bike saw it
    EXPECT_TRUE(BikeController::crashed);
    EXPECT_FALSE(BikeController::isControllable);
    EXPECT_EQ(world.jointCount(), kCrashedJoints);  // the hands, feet and hips have let go
    EXPECT_FALSE(controller().leftHand || controller().rightHand || controller().leftFoot ||
                 controller().rightFoot || controller().hips);
    EXPECT_EQ(follow->target.get(), bike.parts.rider.leftLowerArm);
    EXPECT_TRUE(world.layersCollide(motorcycle, ragdoll));
    EXPECT_FALSE(world.layersCollide(motorcycle, motorcycle));
    for (sl::Rigidbody* part : bikeParts()) EXPECT_EQ(part->constraints(), sl::RigidbodyConstraints::None);

    // A second signal changes nothing more.
    BikeController::crash = true;
    follow->target = &body().gameObject();
    frames(1);
    EXPECT_EQ(follow->target.get(), &body().gameObject());
    EXPECT_EQ(world.jointCount(), kCrashedJoints);

    // No more driving: throttle and lean do nothing, the dirt is off.
    BikeController::accelerate = BikeController::left = true;
    const float spin = bike.parts.rearWheel->angularVelocity().z;
    seconds(0.5f);
    EXPECT_GE(bike.parts.rearWheel->angularVelocity().z, spin - 0.5f);
    EXPECT_FALSE(bike.parts.dirt->isPlaying());
}

TEST_F(BikeCrash, TheReleasedRiderFallsOffLikeABodyNotApart) {
    // Riding along, then the crash.
    BikeController::accelerate = true;
    seconds(2.0f);
    BikeController::accelerate = false;
    BikeController::crash = true;
    frames(1);
    const RiderAssembly& r = bike.parts.rider;
    const std::vector<sl::GameObject*> parts = {r.head, r.torso, r.pelvis, r.leftUpperArm, r.leftLowerArm,
                                                r.rightUpperArm, r.rightLowerArm, r.leftUpperLeg,
                                                r.leftLowerLeg, r.rightUpperLeg, r.rightLowerLeg};
    float fastest = 0.0f;
    for (int i = 0; i < 240; ++i) {
        frames(1);
        for (sl::GameObject* part : parts) {
            const auto& rb = *part->getComponent<sl::Rigidbody>();
            ASSERT_TRUE(finite(part->transform().position())) << part->name();
            fastest = std::max(fastest, glm::length(rb.velocity()));
        }
    }
    EXPECT_LT(fastest, 15.0f);  // no part is flung: it started at ~7 m/s
    // Still one body: head on torso, forearms on upper arms.
    EXPECT_LT(glm::distance(r.head->transform().position(), r.torso->transform().position()), 0.6f);
    EXPECT_LT(glm::distance(r.leftLowerArm->transform().position(), r.leftUpperArm->transform().position()), 0.5f);
    // And down on the ground, off the bike's seat.
    EXPECT_LT(r.pelvis->transform().position().y, 0.6f);
    EXPECT_GT(r.pelvis->transform().position().y, -0.05f);
}

}  // namespace
}  // namespace riding_test
