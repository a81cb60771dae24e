// Ray casts: hits and misses against scenery and bodies, triggers, layers,
// skipping one's own hierarchy, rays that start inside a shape, bad rays.
#include "PhysicsTestSupport.h"

#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsLayers.h"

namespace sl::test {
namespace {

// Casts rays into a small scene of mesh ground, one dynamic crate and one trigger box, and checks
// which collider answers and how far away. The fixed cases sit in a table run by one parameterised
// test; the later tests add their own objects to the same scene. The table casts run no frame
// first, so a query has to see colliders created since the last step.
class Raycasts : public PhysicsTest {
protected:
    // Without gravity the crate stays where the table expects it. It fills x 4 to 6 and y 0 to 2,
    // and the trigger fills x -6 to -4 at the same height.
    void SetUp() override {
        world.setGravity(Vec3(0.0f));
        makeGround(engine, 0.0f);
        makeBox(engine, Vec3(5.0f, 1.0f, 0.0f), Vec3(2.0f), 1.0f, "Crate");
        GameObject& zone = engine.createObject("Zone");
        zone.transform().setPosition(Vec3(-5.0f, 1.0f, 0.0f));
        zone.addComponent<BoxCollider>(Vec3(2.0f)).setTrigger(true);
    }
};

struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    bool includeTriggers;
    const char* expectedHit;  // nullptr: a miss
    float expectedDistance;
};

class RayTable : public Raycasts, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTable, HitsTheNearestColliderItMaySee) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool hitSomething = world.raycast(c.origin, c.direction, c.maxDistance, hit, nullptr, c.includeTriggers);
    if (!c.expectedHit) {
        EXPECT_FALSE(hitSomething);
        // A miss, bad input included, must also leave no collider in the hit.
        EXPECT_EQ(hit.collider, nullptr);
        return;
    }
    ASSERT_TRUE(hitSomething);
    EXPECT_EQ(hit.collider->gameObject().name(), c.expectedHit);
    // Distance is in metres whatever the length of the direction: the (0, -7, 0) row still expects
    // 3.
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
    EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f);
}

// The distances follow from the scene: the crate's near face is at x = 4, the trigger's top at y =
// 2, 1 m below a ray from y = 3. A ray starting inside the crate passes out of it and meets the
// ground 1 m down.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayTable,
    ::testing::Values(RayCase{"downToGround", {0, 3, 0}, {0, -1, 0}, 10.0f, false, "Ground", 3.0f},
                      RayCase{"tooShort", {0, 3, 0}, {0, -1, 0}, 2.9f, false, nullptr, 0.0f},
                      RayCase{"unnormalisedDirection", {0, 3, 0}, {0, -7, 0}, 10.0f, false, "Ground", 3.0f},
                      RayCase{"sideIntoCrate", {0, 1, 0}, {1, 0, 0}, 10.0f, false, "Crate", 4.0f},
                      RayCase{"upIntoSky", {0, 3, 0}, {0, 1, 0}, 100.0f, false, nullptr, 0.0f},
                      RayCase{"throughTrigger", {-5, 3, 0}, {0, -1, 0}, 10.0f, false, "Ground", 3.0f},
                      RayCase{"intoTrigger", {-5, 3, 0}, {0, -1, 0}, 10.0f, true, "Zone", 1.0f},
                      RayCase{"insideCrateSeesGround", {5, 1, 0}, {0, -1, 0}, 10.0f, false, "Ground", 1.0f},
                      RayCase{"zeroDirection", {0, 3, 0}, {0, 0, 0}, 10.0f, false, nullptr, 0.0f},
                      RayCase{"zeroLength", {0, 3, 0}, {0, -1, 0}, 0.0f, false, nullptr, 0.0f},
                      RayCase{"notANumber", {NAN, 3, 0}, {0, -1, 0}, 10.0f, false, nullptr, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Raycasts, SkipsItsOwnHierarchyAndMaskedLayers) {
    GameObject& bike = engine.createObject("Bike");
    bike.transform().setPosition(Vec3(10.0f, 0.0f, 0.0f));
    GameObject& frame = makeBox(engine, Vec3(10.0f, 0.7f, 0.0f), Vec3(1.0f, 0.2f, 0.3f), 1.0f, "Frame");
    frame.setParent(&bike);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast(Vec3(10.0f, 2.0f, 0.0f), Vec3(0, -1, 0), 5.0f, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Frame");
    EXPECT_EQ(hit.rigidbody, frame.getComponent<Rigidbody>());
    // Passing the parent is enough to skip the frame, since the skip covers the whole hierarchy
    // below it.
    ASSERT_TRUE(world.raycast(Vec3(10.0f, 2.0f, 0.0f), Vec3(0, -1, 0), 5.0f, hit, &bike));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");

    frame.setLayer(layerFromName("NoRaycast"));
    ASSERT_TRUE(world.raycast(Vec3(10.0f, 2.0f, 0.0f), Vec3(0, -1, 0), 5.0f, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
}

TEST_F(Raycasts, ARayFromAWheelCentreSeesTheGroundBelowNotTheWheel) {
    GameObject& wheel = engine.createObject("Wheel");
    wheel.transform().setPosition(Vec3(2.0f, 0.34f, 0.0f));
    wheel.addComponent<Rigidbody>(2.0f);
    wheel.addComponent<CylinderCollider>(0.34f, 0.12f, ShapeAxis::Z);
    RaycastHit hit;
    // The ray starts inside the cylinder and no object is passed to skip, so only the rule about
    // starting inside a shape keeps the wheel out of the result.
    ASSERT_TRUE(world.raycast(wheel.transform().position(), Vec3(0, -1, 0), 0.4f, hit));
    EXPECT_EQ(hit.collider->gameObject().tag(), "Ground");
    EXPECT_NEAR(hit.distance, 0.34f, 1e-3f);
}

TEST_F(Raycasts, SeesBodiesWhereTheyAreAfterSteps) {
    GameObject& crate = *engine.find("Crate");
    crate.transform().setPosition(Vec3(5.0f, 3.0f, 0.0f));  // clear of the ground
    crate.getComponent<Rigidbody>()->setVelocity(Vec3(0.0f, 0.0f, 10.0f));
    // 10 frames of 0.02 s at 10 m/s.
    run(10);  // 2 m along z
    RaycastHit hit;
    ASSERT_TRUE(world.raycast(Vec3(5.0f, 6.0f, 2.0f), Vec3(0, -1, 0), 10.0f, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Crate");
    // The top face: centre at 3 plus half the 2 m height.
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
    // The crate now spans z 1 to 3, and 4 m down from y = 6 ends at y = 2, short of the ground, so
    // nothing is in reach.
    EXPECT_FALSE(world.raycast(Vec3(5.0f, 6.0f, -1.5f), Vec3(0, -1, 0), 4.0f, hit));
}

}  // namespace
}  // namespace sl::test
