// How the garage bikes turn end over end: a lean held in the air turns each
// bike at a steady rate, whenever it starts; a spin that meets the ground dies
// out; a wreck scrapes to a stop. Each case runs on all four bikes.
#include "RidingTestSupport.h"

#include "engine/math/Angles.h"
#include "game/content/BikeSpecs.h"

#include <cmath>

namespace riding_test {
namespace {

class Spin : public RidingTest, public ::testing::WithParamInterface<int> {
protected:
    float pitchRate() { return glm::degrees(body().angularVelocity().z); }
};

TEST_P(Spin, ALeanHeldInTheAirTurnsTheBikeAtASteadyRate) {
    flatGround(engine);
    addBike(GetParam(), sl::Vec3(0.0f, 40.0f, 0.0f));  // a long fall, far from the ground
    frames(10);
    BikeController::left = true;
    BikeController::leftORright = true;
    seconds(0.5f);
    const float early = pitchRate();
    seconds(0.5f);
    const float late = pitchRate();
    // Fast enough for a back flip over a small tabletop; never the runaway
    // spin of a lean that keeps adding speed (two turns a second and more).
    EXPECT_GT(early, 220.0f) << bikeSpec(GetParam()).name;
    EXPECT_LT(late, 680.0f) << bikeSpec(GetParam()).name;
    // The rate has settled: it no longer grows with the time the lean is held.
    EXPECT_LT(std::abs(late - early), 0.2f * early) << bikeSpec(GetParam()).name;

    // Let go, and the spin dies away in the air too.
    BikeController::left = false;
    BikeController::leftORright = false;
    seconds(0.6f);
    EXPECT_LT(std::abs(pitchRate()), 0.15f * late);
}

TEST_P(Spin, ASpinMetByTheGroundAfterAFlightDiesOut) {
    flatGround(engine);
    addBike(GetParam(), sl::Vec3(0.0f, 1.0f, 0.0f));  // about half a second of fall
    frames(22);
    body().setAngularVelocity(sl::Vec3(0.0f, 0.0f, glm::radians(300.0f)));
    seconds(0.3f);  // down on its wheels within a tenth of a second of that
    EXPECT_LT(std::abs(pitchRate()), 40.0f) << bikeSpec(GetParam()).name;
    EXPECT_FALSE(BikeController::crashed);
}

TEST_P(Spin, LeaningBackOnTheGroundStillLiftsTheFront) {
    flatGround(engine);
    addBike(GetParam());
    settle();
    BikeController::accelerate = true;
    BikeController::left = true;
    BikeController::leftORright = true;
    float highest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        highest = std::max(highest, sl::deltaAngle(0.0f, body().transform().eulerAngles().z));
    }
    EXPECT_GT(highest, 20.0f) << bikeSpec(GetParam()).name;
}

TEST_P(Spin, AWreckScrapesToAStop) {
    flatGround(engine);
    addBike(GetParam());
    settle();
    for (sl::Rigidbody* part : {bike.parts.body, bike.parts.frontFork, bike.parts.rearFork, bike.parts.frontWheel,
                                bike.parts.rearWheel}) {
        part->setVelocity(sl::Vec3(14.0f, 0.0f, 0.0f));
    }
    BikeController::crash = true;
    frames(1);
    ASSERT_TRUE(BikeController::crashed);
    const float from = body().transform().position().x;
    seconds(4.0f);
    EXPECT_LT(body().velocity().x, 2.0f) << bikeSpec(GetParam()).name;
    EXPECT_LT(body().transform().position().x - from, 25.0f) << bikeSpec(GetParam()).name;
}

INSTANTIATE_TEST_SUITE_P(GarageBikes, Spin, ::testing::Range(0, kBikeCount));

}  // namespace
}  // namespace riding_test
