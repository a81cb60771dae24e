// Joints: a hinge keeps its anchor and turns about its axis within its limits,
// a spring hinge returns to its target, a configurable joint drives its body
// to the target position, and removing a joint releases the bodies at once.
#include "PhysicsTestSupport.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"

namespace sl::test {
namespace {

class Joints : public PhysicsTest {
protected:
    // A 1 m bar hanging to the right of a world anchor at (0, 5, 0).
    GameObject& bar(HingeJoint** hingeOut = nullptr) {
        GameObject& b = makeBox(engine, Vec3(0.5f, 5.0f, 0.0f), Vec3(1.0f, 0.1f, 0.1f), 1.0f, "Bar");
        auto& hinge = b.addComponent<HingeJoint>();
        hinge.anchor = Vec3(-0.5f, 0.0f, 0.0f);
        if (hingeOut) *hingeOut = &hinge;
        return b;
    }
};

TEST_F(Joints, AHingeKeepsItsAnchorAndTurnsOnlyAboutItsAxis) {
    HingeJoint* hinge = nullptr;
    GameObject& b = bar(&hinge);
    float lowest = 10.0f;
    for (int i = 0; i < 150; ++i) {
        run(1);
        const Vec3 end = b.transform().transformPoint(Vec3(-0.5f, 0.0f, 0.0f));
        ASSERT_LT(glm::length(end - Vec3(0.0f, 5.0f, 0.0f)), 0.02f) << "step " << i;
        ASSERT_NEAR(b.transform().position().z, 0.0f, 1e-3f);
        lowest = std::min(lowest, b.transform().position().y);
    }
    EXPECT_LT(lowest, 4.55f);                 // swung down to hang below the anchor
    EXPECT_LT(hinge->angle(), -20.0f);        // clockwise about +z, negative
}

TEST_F(Joints, HingeLimitsStopTheSwing) {
    HingeJoint* hinge = nullptr;
    GameObject& b = bar(&hinge);
    hinge->setLimits({-30.0f, 30.0f});
    runSeconds(3.0f);
    EXPECT_NEAR(hinge->angle(), -30.0f, 2.0f);
    EXPECT_NEAR(b.transform().eulerAngles().z, 330.0f, 2.0f);
}

TEST_F(Joints, ASpringHingeSettlesNearItsTarget) {
    world.setGravity(Vec3(0.0f));
    GameObject& b = makeBox(engine, Vec3(0.5f, 5.0f, 0.0f), Vec3(1.0f, 0.1f, 0.1f), 1.0f, "Bar");
    auto& hinge = b.addComponent<HingeJoint>();
    hinge.anchor = Vec3(-0.5f, 0.0f, 0.0f);
    hinge.useSpring = true;
    hinge.setSpring({40.0f, 2.0f, 25.0f});
    runSeconds(4.0f);
    EXPECT_NEAR(hinge.angle(), 25.0f, 1.0f);
    EXPECT_NEAR(std::abs(hinge.velocity()), 0.0f, 1.0f);
}

TEST_F(Joints, AServoHoldsItsPoseUpToItsTorque) {
    // The bar weighs 9.81 N at 0.5 m from the hinge: 4.9 N m to hold it level.
    for (const float maxTorque : {20.0f, 1.0f}) {
        Engine engine;
        PhysicsWorld::ensure(engine);
        GameObject& b = makeBox(engine, Vec3(0.5f, 5.0f, 0.0f), Vec3(1.0f, 0.1f, 0.1f), 1.0f, "Bar");
        auto& hinge = b.addComponent<HingeJoint>();
        hinge.anchor = Vec3(-0.5f, 0.0f, 0.0f);
        hinge.setServo({0.0f, 10.0f, maxTorque});
        float lowest = 0.0f;
        for (int i = 0; i < 150; ++i) {
            engine.frame(kStep);
            lowest = std::min(lowest, hinge.angle());
        }
        if (maxTorque > 4.9f) {
            EXPECT_GT(lowest, -3.0f);  // held, with a little sag
            EXPECT_NEAR(hinge.angle(), 0.0f, 1.5f);
        } else {
            EXPECT_LT(lowest, -45.0f);  // too weak: it gives way
        }
    }
}

TEST_F(Joints, AConfigurableJointDrivesItsBodyToTheTarget) {
    world.setGravity(Vec3(0.0f));
    GameObject& base = makeBox(engine, Vec3(0.0f, 5.0f, 0.0f), Vec3(1.0f), 50.0f, "Base");
    base.getComponent<Rigidbody>()->setKinematic(true);
    GameObject& seat = makeBox(engine, Vec3(0.0f, 6.0f, 0.0f), Vec3(0.4f), 1.0f, "Seat");
    auto& joint = seat.addComponent<ConfigurableJoint>();
    joint.connectedBody = base.getComponent<Rigidbody>();
    joint.xMotion = joint.yMotion = JointMotion::Free;
    joint.xDrive = joint.yDrive = JointDrive{200.0f, 20.0f};
    runSeconds(0.5f);
    EXPECT_LT(glm::length(joint.currentPosition()), 1e-3f);

    joint.setTargetPosition(Vec3(-0.3f, 0.2f, 0.0f));
    runSeconds(3.0f);
    EXPECT_NEAR(seat.transform().position().x, -0.3f, 0.01f);
    EXPECT_NEAR(seat.transform().position().y, 6.2f, 0.01f);
    EXPECT_NEAR(seat.transform().position().z, 0.0f, 1e-4f);  // z locked
    EXPECT_NEAR(joint.currentPosition().x, -0.3f, 0.01f);
}

TEST_F(Joints, DestroyingAJointReleasesTheBodyAtOnce) {
    HingeJoint* hinge = nullptr;
    GameObject& b = bar(&hinge);
    b.getComponent<Rigidbody>()->setVelocity(Vec3(0.0f));
    run(5);
    ASSERT_EQ(world.jointCount(), 1u);
    b.destroyComponent(*hinge);  // switched off at once: the world lets go now
    EXPECT_EQ(world.jointCount(), 0u);
    const float before = b.transform().position().y;
    runSeconds(1.0f);
    EXPECT_LT(b.transform().position().y, before - 3.0f);  // free fall, ~4.9 m in a second
}

TEST_F(Joints, AJointOnAnInactiveBodyComesBackWithIt) {
    HingeJoint* hinge = nullptr;
    GameObject& b = bar(&hinge);
    run(1);
    b.setActive(false);
    EXPECT_EQ(world.jointCount(), 0u);
    EXPECT_EQ(world.bodyCount(), 0u);
    b.setActive(true);
    world.sync();
    EXPECT_EQ(world.jointCount(), 1u);
    runSeconds(1.0f);
    const Vec3 end = b.transform().transformPoint(Vec3(-0.5f, 0.0f, 0.0f));
    EXPECT_LT(glm::length(end - Vec3(0.0f, 5.0f, 0.0f)), 0.01f);
}

}  // namespace
}  // namespace sl::test
