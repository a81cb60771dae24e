// A round-in-plane cylinder: tested as a ball while its body is held to the
// plane it rolls in, as a cylinder once it is free, weighing as a cylinder
// throughout; and a ball wheel rolls like the cylinder it stands for.
#include "PhysicsTestSupport.h"

#include "engine/physics/CylinderCollider.h"

namespace sl::test {
namespace {

constexpr float kRadius = 0.3f;
constexpr float kWidth = 0.1f;
constexpr auto kPlane =
    RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY;

class RoundWheel : public PhysicsTest {
protected:
    Rigidbody& wheel(const Vec3& at, bool round, RigidbodyConstraints held = kPlane) {
        GameObject& o = engine.createObject("Wheel");
        o.transform().setPosition(at);
        auto& body = o.addComponent<Rigidbody>(2.0f);
        body.setConstraints(held);
        o.addComponent<CylinderCollider>(kRadius, kWidth, ShapeAxis::Z).roundInPlane = round;
        return body;
    }
    // How far a ray along -z from z = 1 through the axle travels to the wheel:
    // to the ball's side at 0.3, to the cylinder's face at 0.05.
    float sideReach() {
        RaycastHit hit;
        if (!world.raycast(Vec3(0.0f, 2.0f, 1.0f), Vec3(0.0f, 0.0f, -1.0f), 5.0f, hit)) return -1.0f;
        return 1.0f - hit.distance;
    }
};

TEST_F(RoundWheel, IsABallOnlyWhileHeldToItsPlane) {
    world.setGravity(Vec3(0.0f));
    Rigidbody& body = wheel(Vec3(0.0f, 2.0f, 0.0f), true);
    run(1);
    EXPECT_NEAR(sideReach(), kRadius, 1e-3f);
    const Vec3 inertia = body.inertiaTensor();

    // The brake's lock freezes the axle too: still in its plane, still a ball.
    body.setConstraints(kPlane | RigidbodyConstraints::FreezeRotationZ);
    run(1);
    EXPECT_NEAR(sideReach(), kRadius, 1e-3f);

    body.setConstraints(RigidbodyConstraints::None);  // free to tumble
    run(1);
    EXPECT_NEAR(sideReach(), 0.5f * kWidth, 1e-3f);
    EXPECT_NEAR(glm::distance(body.inertiaTensor(), inertia), 0.0f, 1e-6f);  // it weighs as a cylinder throughout

    body.setConstraints(kPlane);
    run(1);
    EXPECT_NEAR(sideReach(), kRadius, 1e-3f);
}

TEST_F(RoundWheel, StaysACylinderUnlessAskedOrWhenItsAxleIsNotTheHeldOne) {
    world.setGravity(Vec3(0.0f));
    wheel(Vec3(0.0f, 2.0f, 0.0f), false);
    run(1);
    EXPECT_NEAR(sideReach(), 0.5f * kWidth, 1e-3f);

    // Held so that it may only turn about x: the z axle is not a rolling one.
    using RC = RigidbodyConstraints;
    engine.find("Wheel")->destroy();
    run(1);
    wheel(Vec3(0.0f, 2.0f, 0.0f), true, RC::FreezePositionX | RC::FreezeRotationY | RC::FreezeRotationZ);
    run(1);
    EXPECT_NEAR(sideReach(), 0.5f * kWidth, 1e-3f);
}

TEST_F(RoundWheel, RollsDownASlopeLikeTheCylinder) {
    // Tilted ground: both wheels roll off the same way and keep level.
    GameObject& ground = makeGround(engine, 0.0f);
    ground.transform().setEulerAngles(Vec3(0.0f, 0.0f, -10.0f));
    const float start = 2.0f * std::tan(10.0f * kDegToRad) + kRadius + 0.02f;  // just above the slope at x = -2
    Rigidbody& ball = wheel(Vec3(-2.0f, start, 0.0f), true);
    GameObject& twin = engine.createObject("Twin");
    twin.transform().setPosition(Vec3(-2.0f, start, 6.0f));
    auto& cylinder = twin.addComponent<Rigidbody>(2.0f);
    cylinder.setConstraints(kPlane);
    twin.addComponent<CylinderCollider>(kRadius, kWidth, ShapeAxis::Z);
    runSeconds(2.0f);
    EXPECT_GT(ball.velocity().x, 1.0f);
    EXPECT_NEAR(ball.velocity().x, cylinder.velocity().x, 0.05f * std::abs(cylinder.velocity().x));
    EXPECT_NEAR(ball.angularVelocity().z, cylinder.angularVelocity().z, 0.05f * std::abs(cylinder.angularVelocity().z));
    EXPECT_NEAR(ball.transform().position().z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace sl::test
