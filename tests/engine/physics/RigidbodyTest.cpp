// Bodies through the simulation: falling and resting on a mesh ground, force
// modes, the angular cap, freeze flags, kinematic bodies and teleports.
#include "PhysicsTestSupport.h"

#include "engine/math/Angles.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/SphereCollider.h"

#include <functional>

namespace sl::test {
namespace {

// One row per shape: the test adds the Rigidbody first, then calls addShape to attach the collider
// to the same object. The name is also used as the test's suffix, so it has to be unique and made
// of characters gtest accepts. restHeight is the distance from the object's origin down to the
// shape's lowest point in its upright pose.
struct RestCase {
    const char* name;
    std::function<void(GameObject&)> addShape;
    float restHeight;  // centre height above the ground when at rest
};

class RestingShapes : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

// The drop from 3 m takes about 0.75 s, which leaves some three seconds of the four for the body
// to settle. The start is off the mesh's grid lines, but a 1 m wide shape still straddles the
// edges at x = 0 and z = 0, so a landing on several triangles at once is covered.
TEST_P(RestingShapes, FallOntoTheMeshGroundAndComeToRest) {
    makeGround(engine);
    GameObject& body = engine.createObject(GetParam().name);
    body.transform().setPosition(Vec3(0.3f, 3.0f, -0.2f));
    auto& rb = body.addComponent<Rigidbody>(2.0f);
    // Swept, so a 7 m/s landing does not sink in and get thrown sideways; held
    // upright in the riding plane, as the bike's parts are.
    rb.setContinuousCollision(true);
    // Turning about z stays free, so the capsule and the wheel could still roll along x.
    rb.setConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                      RigidbodyConstraints::FreezeRotationY);
    GetParam().addShape(body);
    runSeconds(4.0f);
    EXPECT_NEAR(body.transform().position().y, GetParam().restHeight, 0.03f);
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
    // Catches a sideways kick at landing as well as a slow roll afterwards, either of which could
    // still pass the height check.
    EXPECT_NEAR(body.transform().position().x, 0.3f, 0.05f);
}

// Each height follows from the shape's size: half of 0.6 for the box, and the radius for the
// capsule and the wheel, because their axes lie along z and they rest on their round sides.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RestingShapes,
    ::testing::Values(
        RestCase{"box", [](GameObject& o) { o.addComponent<BoxCollider>(Vec3(1.0f, 0.6f, 1.0f)); }, 0.3f},
        RestCase{"sphere", [](GameObject& o) { o.addComponent<SphereCollider>(0.5f); }, 0.5f},
        RestCase{"capsule", [](GameObject& o) { o.addComponent<CapsuleCollider>(0.3f, 1.2f, ShapeAxis::Z); }, 0.3f},
        RestCase{"wheel", [](GameObject& o) { o.addComponent<CylinderCollider>(0.4f, 0.3f, ShapeAxis::Z); }, 0.4f},
        RestCase{"hull",
                 [](GameObject& o) {
                     // A pyramid with its base 0.25 below the origin. Its centroid is a quarter of
                     // the way up, at y = -0.125, but the test reads the object's origin, so the
                     // rest height is 0.25 and not 0.125.
                     o.addComponent<ConvexHullCollider>(std::vector<Vec3>{{-0.5f, -0.25f, -0.5f},
                                                                          {0.5f, -0.25f, -0.5f},
                                                                          {0.5f, -0.25f, 0.5f},
                                                                          {-0.5f, -0.25f, 0.5f},
                                                                          {0.0f, 0.25f, 0.0f}});
                 },
                 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ChildCollidersMakeOneCompoundBody) {
    makeGround(engine);
    GameObject& root = engine.createObject("Cart");
    root.transform().setPosition(Vec3(0.0f, 2.0f, 0.0f));
    auto& rb = root.addComponent<Rigidbody>(4.0f);
    // The feet carry colliders but no Rigidbody, and the root carries a Rigidbody but no collider,
    // so the root can only be held up through its children's shapes.
    for (float x : {-1.0f, 1.0f}) {
        GameObject& foot = engine.createObject("Foot", &root);
        foot.transform().setLocalPosition(Vec3(x, 0.0f, 0.0f));
        foot.addComponent<BoxCollider>(Vec3(0.4f));
    }
    runSeconds(3.0f);
    // Both feet stand on the ground: the body rests level at their half height.
    EXPECT_NEAR(root.transform().position().y, 0.2f, 0.03f);
    // Compared as an angle difference, because a tiny negative tilt may read as nearly 360
    // degrees.
    EXPECT_NEAR(sl::deltaAngle(0.0f, root.transform().eulerAngles().z), 0.0f, 0.5f);
    EXPECT_NEAR(rb.centerOfMass().x, 0.0f, 1e-5f);
    // Neither the feet nor the ground count as bodies, since they have colliders only.
    EXPECT_EQ(world.bodyCount(), 1u);
}

struct ForceCase {
    ForceMode mode;
    Vec3 amount;
    float expectedSpeed;  // along x after one step, for a 4 kg body
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// Gravity and drag are off, so the single push is all that changes the speed, and one step is
// enough to read it.
TEST_P(ForceModes, ChangeVelocityAsTheirUnitsSay) {
    world.setGravity(Vec3(0.0f));
    GameObject& box = makeBox(engine, Vec3(0.0f, 5.0f, 0.0f), Vec3(1.0f), 4.0f);
    auto& rb = *box.getComponent<Rigidbody>();
    rb.setDrag(0.0f);
    rb.addForce(GetParam().amount, GetParam().mode);
    run(1);
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// The 4 kg mass tells the modes apart: an impulse of 2 gives 2 / 4 = 0.5 m/s, while a velocity
// change of 2 ignores the mass and gives 2 m/s. An acceleration of 25 over 0.02 s gives 0.5 m/s,
// again whatever the mass.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Impulse, Vec3(2, 0, 0), 0.5f},
                                           ForceCase{ForceMode::VelocityChange, Vec3(2, 0, 0), 2.0f},
                                           ForceCase{ForceMode::Force, Vec3(100, 0, 0), 0.5f},      // 100 / 4 * 0.02
                                           ForceCase{ForceMode::Acceleration, Vec3(25, 0, 0), 0.5f}));

TEST_F(PhysicsTest, AngularImpulseSpinsAWheelUpToItsCap) {
    world.setGravity(Vec3(0.0f));
    GameObject& wheel = engine.createObject("Wheel");
    auto& rb = wheel.addComponent<Rigidbody>(2.0f);
    wheel.addComponent<CylinderCollider>(0.35f, 0.12f, ShapeAxis::Z);
    rb.setAngularDrag(0.0f);
    const float iz = rb.inertiaTensor().z;
    EXPECT_NEAR(iz, 0.5f * 2.0f * 0.35f * 0.35f, 0.01f);  // a solid disc about its axle

    // With an inertia near 0.1225 this impulse gives about -0.82 rad/s.
    rb.addTorque(Vec3(0, 0, -0.1f), ForceMode::Impulse);
    run(1);
    EXPECT_NEAR(rb.angularVelocity().z, -0.1f / iz, 0.02f);

    rb.setMaxAngularVelocity(60.0f);
    // Each impulse is worth about 16 rad/s, so the cap is reached around the fourth push and the
    // other pushes try to break it. The check runs after every step, so even a brief overshoot
    // fails.
    for (int i = 0; i < 50; ++i) {
        rb.addTorque(Vec3(0, 0, -2.0f), ForceMode::Impulse);
        run(1);
        ASSERT_LE(glm::length(rb.angularVelocity()), 60.0f + 1e-3f);
    }
    EXPECT_NEAR(rb.angularVelocity().z, -60.0f, 1e-3f);
}

struct FreezeCase {
    const char* name;
    RigidbodyConstraints freeze;
    Vec3 movingAxes;    // 1 where the position may change under a push along every axis
    Vec3 turningAxes;   // 1 where the rotation may change under a twist about every axis
};

class FreezeFlags : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeFlags, HoldTheFrozenAxesOnly) {
    world.setGravity(Vec3(0.0f));
    GameObject& box = makeBox(engine, Vec3(1.0f, 2.0f, 3.0f), Vec3(1.0f, 0.5f, 0.3f), 2.0f);
    auto& rb = *box.getComponent<Rigidbody>();
    rb.setConstraints(GetParam().freeze);
    const Vec3 start = box.transform().position();
    for (int i = 0; i < 30; ++i) {
        rb.addForce(Vec3(5.0f, 6.0f, 7.0f));
        rb.addTorque(Vec3(0.3f, 0.4f, 0.5f));
        // Writes to all three components, frozen ones included, so a freeze must also hold against
        // a velocity set directly and not just against forces.
        rb.setVelocity(rb.velocity() + Vec3(0.01f));
        run(1);
    }
    const Vec3 moved = box.transform().position() - start;
    const Vec3 turned = rb.angularVelocity();
    for (int axis = 0; axis < 3; ++axis) {
        if (GetParam().movingAxes[axis] == 0.0f) {
            // Exact equality on purpose: a frozen axis may not drift even by a rounding error.
            EXPECT_EQ(moved[axis], 0.0f) << "axis " << axis;
        } else {
            EXPECT_GT(std::abs(moved[axis]), 0.1f) << "axis " << axis;
        }
        if (GetParam().turningAxes[axis] == 0.0f) {
            EXPECT_EQ(turned[axis], 0.0f) << "axis " << axis;
        } else {
            EXPECT_GT(std::abs(turned[axis]), 0.1f) << "axis " << axis;
        }
    }
}

using RC = RigidbodyConstraints;
INSTANTIATE_TEST_SUITE_P(
    Flags, FreezeFlags,
    ::testing::Values(FreezeCase{"none", RC::None, Vec3(1, 1, 1), Vec3(1, 1, 1)},
                      FreezeCase{"plane", RC::FreezePositionZ | RC::FreezeRotationX | RC::FreezeRotationY,
                                 Vec3(1, 1, 0), Vec3(0, 0, 1)},
                      FreezeCase{"lockedWheel",
                                 RC::FreezePositionZ | RC::FreezeRotationX | RC::FreezeRotationY | RC::FreezeRotationZ,
                                 Vec3(1, 1, 0), Vec3(0, 0, 0)},
                      FreezeCase{"all", RC::FreezeAll, Vec3(0, 0, 0), Vec3(0, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// The same impulse is given twice, and only the constraint differs. On a solid 1 kg cube with an
// inertia of 1/6 it is worth about 6 rad/s, so the final bound of 1 leaves ample room for damping.
TEST_F(PhysicsTest, UnfreezingLetsTheBodyTurnAgain) {
    world.setGravity(Vec3(0.0f));
    GameObject& box = makeBox(engine, Vec3(0.0f), Vec3(1.0f), 1.0f);
    auto& rb = *box.getComponent<Rigidbody>();
    rb.setConstraints(RC::FreezeRotation);
    rb.addTorque(Vec3(0, 0, 1.0f), ForceMode::Impulse);
    run(1);
    EXPECT_EQ(rb.angularVelocity().z, 0.0f);
    rb.setConstraints(RC::None);
    rb.addTorque(Vec3(0, 0, 1.0f), ForceMode::Impulse);
    run(1);
    EXPECT_GT(rb.angularVelocity().z, 1.0f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    makeGround(engine);
    GameObject& pusher = makeBox(engine, Vec3(-2.0f, 0.5f, 0.0f), Vec3(1.0f), 10.0f, "Pusher");
    auto& kinematic = *pusher.getComponent<Rigidbody>();
    kinematic.setKinematic(true);
    GameObject& crate = makeBox(engine, Vec3(0.0f, 0.5f, 0.0f), Vec3(1.0f), 1.0f, "Crate");
    // The pusher moves 0.03 m per step, or 1.5 m/s, and closes the 1 m gap after about 34 steps.
    // It ends at x = 0.97 with its front face at 1.47, so a crate that was pushed along has its
    // centre near 1.97 or beyond.
    for (int i = 0; i < 100; ++i) {
        pusher.transform().setPosition(Vec3(-2.0f + 0.03f * static_cast<float>(i), 0.5f, 0.0f));
        run(1);
    }
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-6f);  // no gravity, no push back
    EXPECT_GT(crate.transform().position().x, 1.2f);           // shoved along

    // Made dynamic again, it falls with gravity.
    pusher.transform().setPosition(Vec3(-6.0f, 3.0f, 0.0f));
    // The pusher is first placed clear of the crate, so it drops straight onto bare ground and
    // rests at its half height.
    kinematic.setKinematic(false);
    runSeconds(2.0f);
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsAndKeepsVelocity) {
    world.setGravity(Vec3(0.0f));
    GameObject& box = makeBox(engine, Vec3(0.0f), Vec3(1.0f), 1.0f);
    auto& rb = *box.getComponent<Rigidbody>();
    rb.setVelocity(Vec3(1.0f, 0.0f, 0.0f));
    run(5);
    box.transform().setPosition(Vec3(10.0f, 5.0f, 0.0f));
    run(1);
    // The new place plus one step at 1 m/s: 10 + 0.02. The 0.1 m travelled before the teleport
    // must leave no trace.
    EXPECT_NEAR(box.transform().position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(box.transform().position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
    // The same through the body, and with a parent moving the whole hierarchy.
    GameObject& holder = engine.createObject("Holder");
    box.setParent(&holder);
    // Only the parent moves here, yet the body has to follow: its height goes from 5 to 0.
    holder.transform().setPosition(Vec3(0.0f, -5.0f, 0.0f));
    run(1);
    EXPECT_NEAR(box.transform().position().y, 0.0f, 1e-4f);
    rb.moveTo(Vec3(0.0f, 1.0f, 2.0f), kIdentityQuat);
    // Read without a step in between, so moveTo must take effect on the body at once.
    EXPECT_NEAR(rb.worldCenterOfMass().z, 2.0f, 1e-5f);
}

TEST_F(PhysicsTest, ACartOnTwoWheelsStandsStillAndRollsWithoutSpeedingUp) {
    // A frame on two hinged cylinder wheels, as the bike is: left alone it must
    // not creep off, and pushed it must roll on, not gather speed by itself.
    makeGround(engine, 0.0f, 40, 2.0f);
    const auto plane = RC::FreezePositionZ | RC::FreezeRotationX | RC::FreezeRotationY;
    const int parts = 1;  // a layer of its own
    // The wheels overlap the lower corners of the frame box, so without this the parts would push
    // each other apart. Contact with the ground is kept because it is on another layer.
    world.ignoreLayerCollision(parts, parts);
    GameObject& frame = makeBox(engine, Vec3(0.1f, 0.68f, 0.0f), Vec3(1.0f, 0.28f, 0.22f), 7.0f, "Frame");
    frame.setLayer(parts);
    auto& body = *frame.getComponent<Rigidbody>();
    body.setConstraints(plane);
    body.setAngularDrag(0.0f);
    std::vector<Rigidbody*> wheels;
    // Both axles are 0.68 m from the frame's centre at x = 0.1, so the load is shared evenly and
    // nothing favours a roll to either side. At a height of 0.34 the wheels start just touching
    // the ground.
    for (float x : {-0.58f, 0.78f}) {
        GameObject& w = engine.createObject("Wheel");
        w.transform().setPosition(Vec3(x, 0.34f, 0.0f));
        w.setLayer(parts);
        auto& wheel = w.addComponent<Rigidbody>(2.0f);
        wheel.setConstraints(plane);
        wheel.setAngularDrag(0.0f);
        wheels.push_back(&wheel);
        w.addComponent<CylinderCollider>(0.34f, 0.13f, ShapeAxis::Z).friction = 1.3f;
        w.addComponent<HingeJoint>().connectedBody = &body;
    }
    runSeconds(5.0f);
    EXPECT_NEAR(frame.transform().position().x, 0.1f, 0.002f);
    EXPECT_LT(std::abs(body.velocity().x), 1e-3f);

    body.setVelocity(Vec3(1.5f, 0.0f, 0.0f));
    for (Rigidbody* wheel : wheels) {
        // All three bodies get the same speed, so the hinges have no difference to correct. The
        // spin is about -4.4 rad/s, negative because rolling towards +x turns clockwise about +z.
        wheel->setVelocity(Vec3(1.5f, 0.0f, 0.0f));
        wheel->setAngularVelocity(Vec3(0.0f, 0.0f, -1.5f / 0.34f));  // rolling, not skidding
    }
    runSeconds(3.0f);
    EXPECT_GT(body.velocity().x, 1.3f);   // rolls on, losing little
    EXPECT_LT(body.velocity().x, 1.52f);  // and never speeds itself up
}

// Uses an engine of its own, because the fixture's engine already has a physics world. With one,
// the impulse would have moved the 1 kg box by about 0.02 m in this frame, so the exact comparison
// shows that nothing was simulated.
TEST_F(PhysicsTest, BodiesWithoutAWorldLogAndDoNothing) {
    Engine bare;
    GameObject& box = bare.createObject("Loose");
    auto& rb = box.addComponent<Rigidbody>(1.0f);
    box.addComponent<BoxCollider>();
    rb.addForce(Vec3(1.0f), ForceMode::Impulse);
    bare.frame(kStep);
    EXPECT_EQ(box.transform().position(), Vec3(0.0f));
}

}  // namespace
}  // namespace sl::test
