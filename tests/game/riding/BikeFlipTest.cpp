// Flip bonuses: the frame-by-frame angle sequences that arm and pay a flip,
// the stored balance and its label, and a real back flip through the physics.
#include "RidingTestSupport.h"

#include "engine/math/Angles.h"
#include "engine/math/Euler.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/state/Keys.h"
#include "game/state/NumberFormat.h"

#include <vector>

namespace riding_test {
namespace {

struct FlipCase {
    const char* name;
    std::vector<float> angles;  // the body's z angle in successive frames, degrees
    float bonus;                // coins paid in total
};

class FlipTable : public RidingTest, public ::testing::WithParamInterface<FlipCase> {};

// A frame held by the test: only its rotation matters to the flip rules.
TEST_P(FlipTable, PaysAsTheAngleSequenceSays) {
    GarageStatics::bikeIndex = 0;
    GameplayStatics::s = 20.0f;
    sl::GameObject& bikeRoot = engine.createObject("Bike");
    sl::GameObject& frame = engine.createObject("Frame", &bikeRoot);
    auto& rb = frame.addComponent<sl::Rigidbody>(5.0f);
    rb.setKinematic(true);
    sl::GameObject& label = engine.createObject("Coins");
    auto& text = label.addComponent<sl::Text>();
    auto& c = bikeRoot.addComponent<BikeController>();
    c.body = &rb;
    c.Mobile = true;
    c.highscoretext = &text;
    for (float angle : GetParam().angles) {
        frame.transform().setRotation(sl::angleAxis(angle, sl::Vec3(0.0f, 0.0f, 1.0f)));
        frames(1);
    }
    EXPECT_FLOAT_EQ(GameplayStatics::s, 20.0f + GetParam().bonus);
    // Stored the moment it was paid, and shown.
    EXPECT_FLOAT_EQ(keys::highscore.get(sl::storedSettings(engine)), GetParam().bonus > 0 ? GameplayStatics::s : 0.0f);
    if (GetParam().bonus > 0) {
        EXPECT_EQ(text.text(), formatGeneral(GameplayStatics::s));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FlipTable,
    ::testing::Values(
        FlipCase{"backFlipPaysOnce", {0, 60, 120, 180, 215, 260, 300, 330, 350, 10, 20, 40}, 100.0f},
        FlipCase{"frontFlipPaysOnce", {0, 330, 290, 250, 215, 160, 100, 50, 25, 10, 350}, 150.0f},
        FlipCase{"skippingTheWindowPaysNothing", {0, 100, 200, 225, 300, 340, 10, 20}, 0.0f},
        FlipCase{"justOutsideTheWindowDoesNotArm", {209, 221, 330, 10}, 0.0f},
        FlipCase{"rockingBackStaysArmed", {180, 215, 190, 120, 60, 25}, 150.0f},
        FlipCase{"twoBackFlips", {215, 330, 100, 215, 330}, 200.0f},
        FlipCase{"backThenFront", {215, 330, 250, 216, 100, 20}, 250.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RidingTest, LeaningBackInTheAirFlipsTheBikeBackwardsAndPaysBackFlips) {
    flatGround(engine);
    addBike(2, sl::Vec3(0.0f, 25.0f, 0.0f));  // a long fall: time for a turn or two
    body().setVelocity(sl::Vec3(0.0f, 6.0f, 0.0f));
    BikeController::left = true;
    float turned = 0.0f;
    float last = body().transform().eulerAngles().z;
    for (int i = 0; i < 150; ++i) {
        frames(1);
        const float now = body().transform().eulerAngles().z;
        turned += sl::deltaAngle(last, now);
        last = now;
    }
    EXPECT_GT(turned, 360.0f);
    EXPECT_GE(GameplayStatics::s, 100.0f);
    EXPECT_EQ(std::fmod(GameplayStatics::s, 100.0f), 0.0f);  // back flips only
    EXPECT_EQ(world.jointCount(), kSeatedJoints);  // the rider held on
}

}  // namespace
}  // namespace riding_test
