// The jump: one impulse per two seconds of scaled time, on the ground or in the
// air, and none while a crash is flagged.
#include "RidingTestSupport.h"

namespace riding_test {
namespace {

class BikeJump : public RidingTest {
protected:
    void SetUp() override {
        flatGround(engine);
        addBike(0);
        settle();
    }
    // Vertical speed gained by the body in the frames after a click.
    float clickAndRise() {
        const float before = body().velocity().y;
        controller().OnJumpClick();
        frames(2);
        return body().velocity().y - before;
    }
};

TEST_F(BikeJump, OneImpulsePerTwoSecondsOfScaledTime) {
    EXPECT_GT(clickAndRise(), 1.0f);
    EXPECT_FALSE(controller().jumpArmed());
    seconds(0.5f);
    const float secondTry = clickAndRise();  // in the air, within the two seconds
    EXPECT_LT(std::abs(secondTry), 0.5f);
    seconds(1.5f);
    EXPECT_TRUE(controller().jumpArmed());
}

TEST_F(RidingTest, TheJumpWorksInTheAirToo) {
    flatGround(engine);
    addBike(0, sl::Vec3(0.0f, 8.0f, 0.0f));
    frames(10);
    ASSERT_TRUE(controller().isInAir());
    const float before = body().velocity().y;
    controller().OnJumpClick();
    frames(2);
    EXPECT_GT(body().velocity().y - before, 1.0f - 2.0f * 9.81f * 2.0f * kFrame);
    EXPECT_FALSE(controller().jumpArmed());
}

TEST_F(BikeJump, ReArmingWaitsForScaledTimeWhenPaused) {
    controller().OnJumpClick();
    engine.time().timeScale = 0.01f;
    seconds(199.0f);  // 1.99 s of scaled time
    EXPECT_FALSE(controller().jumpArmed());
    seconds(2.0f);
    EXPECT_TRUE(controller().jumpArmed());
}

TEST_F(BikeJump, NoJumpWhileACrashIsFlagged) {
    BikeController::crash = true;
    const float before = body().velocity().y;
    controller().OnJumpClick();
    EXPECT_TRUE(controller().jumpArmed());
    EXPECT_FLOAT_EQ(body().velocity().y, before);
}

}  // namespace
}  // namespace riding_test
