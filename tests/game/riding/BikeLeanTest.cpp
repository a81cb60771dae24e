// Leaning: the torque's direction and its two strengths, the airborne and
// grounded factors, the rider's posture, and the three input modes.
#include "RidingTestSupport.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"

namespace riding_test {
namespace {

// The spin a single physics step of lean gives the body, measured in a fresh
// world against the same world without lean: zero gravity, the bike floating,
// over an untagged floor just below the rear wheel when `floorBelow`.
float leanKick(bool left, bool right, bool floorBelow) {
    // Builds a whole new world per call, so the two runs differ only in the lean flags. The flags
    // are static and outlive the engine, hence the reset both before and after.
    auto run = [&](bool lean) {
        resetSharedFieldsForTests();
        sl::Engine engine;
        engine.addSystem(std::make_unique<sl::Input>());
        sl::PhysicsWorld::ensure(engine).setGravity(sl::Vec3(0.0f));
        RidingBike bike = buildRidingBike(engine, 0, sl::Vec3(0.0f, 10.0f, 0.0f));
        bike.controller->Mobile = true;
        bike.controller->inAirRotationSpeed = 10.0f;  // the controller's own default
        // Twice the airborne factor above, which is where the 20/10 ratio in the floor cases comes
        // from.
        bike.controller->groundedWeightFactor = 20.0f;
        if (floorBelow) {
            sl::GameObject& floor = engine.createObject("Floor");  // untagged: neither ground nor air
            // The bike is created 10 up, so the rear axle's layout height is raised by 10 and the
            // floor's top put 0.37 below it. The box is 1 high and centred on its position, so its
            // centre goes another 0.5 down.
            const float top = bike.parts.layout.rearAxle.y + 10.0f - 0.37f;
            floor.transform().setPosition(sl::Vec3(0.0f, top - 0.5f, 0.0f));
            floor.addComponent<sl::BoxCollider>(sl::Vec3(4.0f, 1.0f, 2.0f));
        }
        for (int i = 0; i < 5; ++i) engine.frame(0.02f);  // the probe has looked
        BikeController::left = lean && left;
        BikeController::right = lean && right;
        engine.frame(0.02f);
        const float spin = bike.parts.body->angularVelocity().z;
        resetSharedFieldsForTests();
        return spin;
    };
    // Subtracting the run without lean removes whatever spin the joints and the rider cause on
    // their own, leaving the part due to the lean.
    return run(true) - run(false);
}

TEST(BikeLeanStrength, BackAndForwardAtTheirStrengthsWithTheAirAndGroundFactors) {
    // This is the divisor for all the ratios below, so it has to be clearly above zero.
    const float backInAir = leanKick(true, false, false);
    EXPECT_GT(backInAir, 0.01f);  // counter-clockwise: the z angle rises
    struct Case {
        const char* name;
        bool left, right, floor;
        float relative;  // to leaning back in the air
    };
    // Forward is 200/150 as strong as back and turns the other way, giving about -1.33; over the
    // floor the doubled factor makes it about -2.67. With both held the ratio is 1, so back wins
    // outright and the two do not cancel.
    const Case cases[] = {
        {"forwardInAir", false, true, false, -200.0f / 150.0f},
        {"backOverFloor", true, false, true, 20.0f / 10.0f},
        {"forwardOverFloor", false, true, true, -2.0f * 200.0f / 150.0f},
        {"bothHeldLeansBack", true, true, false, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(leanKick(c.left, c.right, c.floor) / backInAir, c.relative, 0.02f) << c.name;
    }
}

// There is no shared SetUp because the tests need different worlds: with or without ground and
// gravity, and with different ways of feeding the input.
class BikeLean : public RidingTest {
protected:
    // The position the hips joint is told to reach. pelvisOnFrame below gives where the physics
    // actually puts the rider, so a test can check both the command and its effect.
    sl::Vec3 hipsTarget() { return bike.parts.rider.hips->targetPosition(); }
    // The pelvis in the frame's own coordinates.
    sl::Vec3 pelvisOnFrame() {
        // Local coordinates keep the bike's own travel and pitch from counting as movement of the
        // rider.
        return body().transform().inverseTransformPoint(bike.parts.rider.pelvis->transform().position());
    }
};

TEST_F(BikeLean, TheRiderLeansBackAndForwardAndReturnsToRest) {
    flatGround(engine);
    addBike(0);
    settle();
    const sl::Vec3 rest = pelvisOnFrame();
    // Two flags on purpose: left gives the torque its direction, while leftORright lets the
    // posture follow. Here the test must set both itself.
    BikeController::left = BikeController::leftORright = true;
    seconds(3.0f);
    EXPECT_LT(glm::length(hipsTarget() - controller().leanBackwardTargetPosition), 0.005f);
    // The bike faces plus x, so a smaller x on the frame means the rider has moved back.
    EXPECT_LT(pelvisOnFrame().x, rest.x - 0.07f);
    BikeController::left = false;
    BikeController::right = true;
    seconds(3.0f);
    EXPECT_LT(glm::length(hipsTarget() - controller().leanForwardTargetPosition), 0.005f);
    EXPECT_GT(pelvisOnFrame().x, rest.x + 0.08f);
    // With all three flags down the posture returns to the middle. The next test differs in
    // leaving right up, and there the posture holds still instead.
    BikeController::right = BikeController::leftORright = false;
    seconds(3.0f);
    EXPECT_LT(glm::length(hipsTarget() - controller().midPosition), 0.005f);
    EXPECT_NEAR(pelvisOnFrame().x, rest.x, 0.02f);
}

TEST_F(BikeLean, ReleasingOneOfTwoLeanButtonsFreezesThePostureButNotTheTorque) {
    // With neither gravity nor ground, no outside force turns the bike, so a change in its spin
    // can be put down to the lean.
    world.setGravity(sl::Vec3(0.0f));
    addBike(0, sl::Vec3(0.0f, 10.0f, 0.0f));
    BikeController::left = BikeController::right = BikeController::leftORright = true;  // both held
    seconds(0.5f);
    // "LeftUp": lean back released, the posture flag with it.
    BikeController::left = false;
    BikeController::leftORright = false;
    // One frame runs with the new flags before the posture is sampled, so the exact comparison
    // below starts from a target that is already held.
    frames(1);
    const sl::Vec3 frozen = hipsTarget();
    const float spinBefore = body().angularVelocity().z;
    seconds(0.5f);
    EXPECT_EQ(hipsTarget(), frozen);
    // Forward lean lowers the z spin, so a fall shows that right still acts although the posture
    // flag is down.
    EXPECT_LT(body().angularVelocity().z, spinBefore - 0.05f);  // still leaning forward
}

TEST_F(BikeLean, KeyboardTakesOneKeyAtATimeAndHoldsItUntilAllAreUp) {
    flatGround(engine);
    // The last argument is false here and in the tilt test, where the flags come from an input
    // device and are not set by hand.
    addBike(0, sl::Vec3(0.0f), false);
    input.injectKey("up", true);
    input.injectKey("right", true);
    frames(2);
    EXPECT_TRUE(BikeController::accelerate);
    EXPECT_TRUE(controller().isForword);
    EXPECT_FALSE(BikeController::right);
    EXPECT_FALSE(BikeController::leftORright);

    // Right has been down all along, so it takes over as soon as up is released, without a new
    // press.
    input.injectKey("up", false);
    frames(2);
    EXPECT_TRUE(BikeController::right);
    EXPECT_TRUE(BikeController::leftORright);
    EXPECT_TRUE(BikeController::accelerate);  // stays until no key is held

    // With the last key up everything clears together, including the throttle whose own key was
    // released earlier.
    input.injectKey("right", false);
    frames(2);
    EXPECT_FALSE(BikeController::accelerate);
    EXPECT_FALSE(BikeController::right);
    EXPECT_FALSE(BikeController::leftORright);
    EXPECT_FALSE(controller().isForword);

    // The same order holds for the other pair: down is taken and left has to wait.
    input.injectKey("down", true);
    input.injectKey("left", true);
    frames(2);
    EXPECT_TRUE(BikeController::brake);
    EXPECT_FALSE(BikeController::left);
}

// Positive sideways tilt means lean back, negative means lean forward. left and right are the
// flags expected after the frames have run.
struct TiltCase {
    const char* name;
    float sideways;  // g
    bool landscape;
    bool left, right;
};

class TiltTable : public BikeLean, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltTable, DeviceTiltSetsTheLeanFlags) {
    flatGround(engine);
    BikeController& c = addBike(0, sl::Vec3(0.0f), false);
    c.forMobile = true;
    c.usingAccelerometer = true;
    BikeController::accelerate = true;  // cleared every frame in tilt mode
    // Only the portrait row changes the screen, making it taller than wide; the other rows rely on
    // the default size counting as landscape.
    if (!GetParam().landscape) input.setScreenSize(sl::Vec2(720.0f, 1280.0f));
    input.injectAccelerometer(sl::Vec3(GetParam().sideways, -1.0f, 0.0f));
    frames(2);
    EXPECT_FALSE(BikeController::accelerate);
    EXPECT_EQ(BikeController::left, GetParam().left);
    EXPECT_EQ(BikeController::right, GetParam().right);
    // The posture flag must be up exactly when either lean flag is, or the rider would not move
    // with the torque.
    EXPECT_EQ(BikeController::leftORright, GetParam().left || GetParam().right);
}

// The portrait row repeats the 0.3 of tiltedBack, so only the screen's shape can explain the
// different result. The rows place the edge of the dead zone somewhere between 0.05 and 0.3.
INSTANTIATE_TEST_SUITE_P(Cases, TiltTable,
                         ::testing::Values(TiltCase{"tiltedBack", 0.3f, true, true, false},
                                           TiltCase{"tiltedForward", -0.3f, true, false, true},
                                           TiltCase{"withinDeadZone", 0.05f, true, false, false},
                                           TiltCase{"portraitIgnored", 0.3f, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace riding_test
