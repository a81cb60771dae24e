// Throttle, reverse and brake, through the physics on a flat mesh ground.
#include "RidingTestSupport.h"

#include "engine/math/Angles.h"

namespace riding_test {
namespace {

using sl::RigidbodyConstraints;

// Every test here starts from bike 0 already at rest on the ground, so the drop onto its wheels
// cannot leak into the speeds and distances measured. BrakeTable inherits the same start.
class BikeDrive : public RidingTest {
protected:
    void SetUp() override {
        flatGround(engine);
        addBike(0);
        settle();
    }
};

TEST_F(BikeDrive, ThrottleDrivesTowardsPlusXAndTheRearWheelStaysUnderItsSpeed) {
    const float startX = body().transform().position().x;
    BikeController::accelerate = true;
    float fastest = 0.0f;
    for (int i = 0; i < 240; ++i) {
        frames(1);
        // The length of the angular velocity has no sign, so it is held against the magnitude of
        // the speed. Checking in each frame catches a brief overshoot that a check after the loop
        // would miss.
        const float spin = glm::length(bike.parts.rearWheel->angularVelocity());
        ASSERT_LE(spin, std::abs(controller().speed) + 1e-3f) << "frame " << i;
        fastest = std::max(fastest, spin);
    }
    EXPECT_GT(fastest, 0.9f * controller().speed);  // it does reach its cap
    EXPECT_GT(body().transform().position().x, startX + 10.0f);
    EXPECT_GT(body().velocity().x, 5.0f);
    EXPECT_GT(controller().enginePitch(), 1.0f);  // revving
}

TEST_F(BikeDrive, TheReverseButtonDrivesTowardsMinusX) {
    const float startX = body().transform().position().x;
    controller().BackSpeed_Down();
    EXPECT_EQ(controller().speed, -45.0f);
    EXPECT_TRUE(controller().isMyBool);
    // Reverse raises the same throttle flag that the forward test sets by hand; the negative speed
    // is what turns the drive towards minus x.
    EXPECT_TRUE(BikeController::accelerate);
    seconds(3.0f);
    EXPECT_LT(body().transform().position().x, startX - 3.0f);
    EXPECT_LT(body().velocity().x, -1.0f);
    EXPECT_LE(controller().enginePitch(), 1.0f);  // a reverse speed lowers the pitch term
    controller().BackSpeed_Up();
    EXPECT_FALSE(controller().isMyBool);
    EXPECT_FALSE(BikeController::accelerate);
    // Letting go clears both flags but not the speed, which stays at -45 in the controller.
    EXPECT_EQ(controller().speed, -45.0f);
}

// One row: the inputs held after the warm-up and whether the wheels must then be locked. The name
// becomes the test's suffix, so it must be unique and made of letters, digits or underscores.
struct BrakeCase {
    const char* name;
    bool accelerate;
    bool brake;
    bool wheelsLocked;
};

class BrakeTable : public BikeDrive, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(BrakeTable, LocksBothWheelsAndWinsOverThrottle) {
    // Rolling first, so a lock has something to stop.
    BikeController::accelerate = true;
    seconds(1.0f);
    // This overwrites the warm-up throttle, so the brake and coast rows really let go of it.
    BikeController::accelerate = GetParam().accelerate;
    BikeController::brake = GetParam().brake;
    seconds(0.5f);
    for (sl::Rigidbody* wheel : {bike.parts.rearWheel, bike.parts.frontWheel}) {
        // All the rotation bits are required because X and Y stay frozen in every row, as checked
        // below. A test for just some of the bits would call a free wheel locked.
        const bool locked = sl::hasAll(wheel->constraints(), RigidbodyConstraints::FreezeRotation);
        EXPECT_EQ(locked, GetParam().wheelsLocked) << wheel->gameObject().name();
        if (GetParam().wheelsLocked) {
            EXPECT_EQ(wheel->angularVelocity().z, 0.0f) << wheel->gameObject().name();
        }
        // The riding plane stays whatever the brake does.
        EXPECT_TRUE(sl::hasAll(wheel->constraints(), RigidbodyConstraints::FreezeRotationX |
                                                          RigidbodyConstraints::FreezeRotationY |
                                                          RigidbodyConstraints::FreezePositionZ));
    }
    if (GetParam().wheelsLocked) {
        // Locked wheels do not stop the bike at once; it slides on. The check asks only that it is
        // slower half a second later, not that it stands still.
        const float before = body().velocity().x;
        seconds(0.5f);
        EXPECT_LT(body().velocity().x, before);  // skidding to a stop
    }
}

// The coast row shows that the lock comes from the brake and not from a missing throttle;
// brakeAndThrottle settles which input wins.
INSTANTIATE_TEST_SUITE_P(Cases, BrakeTable,
                         ::testing::Values(BrakeCase{"brake", false, true, true},
                                           BrakeCase{"brakeAndThrottle", true, true, true},
                                           BrakeCase{"throttle", true, false, false},
                                           BrakeCase{"coast", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Derived from RidingTest and not from BikeDrive, whose SetUp would already have added bike 0.
class EveryBike : public RidingTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryBike, StandsStillWithItsRiderSeatedAndThenRides) {
    flatGround(engine);
    addBike(GetParam());
    settle();
    const sl::Vec3 start = body().transform().position();
    // The same start.y is subtracted again in the later check, so it cancels out: what is compared
    // is the pelvis's world height before and after the wait.
    const float seat = bike.parts.rider.pelvis->transform().position().y - start.y;
    seconds(5.0f);
    // Free wheels may keep a last centimetre a second of the settling; what
    // must not happen is creeping off, faster and faster.
    EXPECT_LT(glm::length(body().transform().position() - start), 0.05f);
    EXPECT_LT(glm::length(body().velocity()), 0.02f);
    EXPECT_NEAR(bike.parts.rider.pelvis->transform().position().y - start.y, seat, 0.02f);
    // Sitting up, not slumped over the tank: the torso within 30 degrees of upright.
    const sl::Vec3 spine = bike.parts.rider.torso->transform().up();
    // The dot product of two unit vectors is the cosine of the angle between them, so a larger
    // value means closer: the limit is about 0.866. The spine is measured against the bike's own
    // up, not the world's.
    EXPECT_GT(glm::dot(spine, body().transform().up()), std::cos(30.0f * sl::kDegToRad));
    EXPECT_GT(bike.parts.rider.head->transform().position().y, bike.parts.rider.torso->transform().position().y + 0.3f);
    EXPECT_TRUE(controller().isOnGround());
    EXPECT_FALSE(controller().isInAir());
    EXPECT_EQ(world.jointCount(), kSeatedJoints);

    BikeController::accelerate = true;
    seconds(3.0f);
    EXPECT_GT(body().transform().position().x, start.x + 8.0f);
    // Euler angles may come back as 350 for a nose 10 degrees down. deltaAngle folds that to -10,
    // which passes the limit of 60.
    EXPECT_LT(std::abs(sl::deltaAngle(0.0f, body().transform().eulerAngles().z)), 60.0f);  // a wheelie at most, not flipped
    EXPECT_EQ(world.jointCount(), kSeatedJoints);
}

INSTANTIATE_TEST_SUITE_P(Garage, EveryBike, ::testing::Range(0, kBikeCount));

}  // namespace
}  // namespace riding_test
