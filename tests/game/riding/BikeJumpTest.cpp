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
    // Vertical speed the click gives the frame at once (an impulse changes
    // velocity immediately; the joints share it out in the next step).
    float clickAndRise() {
        const float before = body().velocity().y;
        controller().OnJumpClick();
        return body().velocity().y - before;
    }
};

TEST_F(BikeJump, OneImpulsePerTwoSecondsOfScaledTime) {
    const float kick = BikeController::kJumpImpulse / body().mass();
    EXPECT_NEAR(clickAndRise(), kick, 1e-3f);
    EXPECT_FALSE(controller().jumpArmed());
    frames(10);
    EXPECT_GT(body().transform().position().y, 0.75f);  // the whole bike went up
    seconds(0.5f);
    EXPECT_EQ(clickAndRise(), 0.0f);  // within the two seconds
    seconds(1.2f);
    EXPECT_FALSE(controller().jumpArmed());
    seconds(0.2f);
    EXPECT_TRUE(controller().jumpArmed());
    EXPECT_NEAR(clickAndRise(), kick, 1e-3f);
}

TEST_F(RidingTest, TheJumpWorksInTheAirToo) {
    flatGround(engine);
    addBike(0, sl::Vec3(0.0f, 8.0f, 0.0f));
    frames(10);
    ASSERT_TRUE(controller().isInAir());
    const float before = body().velocity().y;
    controller().OnJumpClick();
    EXPECT_NEAR(body().velocity().y - before, BikeController::kJumpImpulse / body().mass(), 1e-3f);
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
