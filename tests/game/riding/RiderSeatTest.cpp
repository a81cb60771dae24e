// The seated rider: carried by the frame with hands on the grips and feet on
// the pegs, his weight in the frame, sinking on a landing; and let go at the
// crash as bodies moving with the bike.
#include "RidingTestSupport.h"

#include "engine/physics/Joint.h"
#include "game/riding/RiderSeat.h"

namespace riding_test {
namespace {

class Seat : public RidingTest {
protected:
    RiderSeat& seat() { return *bike.parts.rider.root->getComponent<RiderSeat>(); }
    std::vector<sl::GameObject*> riderParts() {
        const RiderAssembly& r = bike.parts.rider;
        return {r.head, r.torso, r.pelvis, r.leftUpperArm, r.leftLowerArm, r.rightUpperArm, r.rightLowerArm,
                r.leftUpperLeg, r.leftLowerLeg, r.rightUpperLeg, r.rightLowerLeg};
    }
    // The far end of a limb part built from `from` to `to` (layout points).
    static sl::Vec3 farEnd(const sl::GameObject& part, const sl::Vec3& from, const sl::Vec3& to) {
        return part.transform().transformPoint(sl::Vec3(0.0f, 0.5f * glm::length(to - from), 0.0f));
    }
    // A layout point (bike root frame at build) where it now is on the frame.
    sl::Vec3 onFrame(const sl::Vec3& layoutPoint) {
        return body().transform().transformPoint(layoutPoint - bike.parts.layout.bodyCentre);
    }
    float worstGripGap() {
        const BikeLayout& L = bike.parts.layout;
        const RiderAssembly& r = bike.parts.rider;
        float worst = 0.0f;
        for (float side : {1.0f, -1.0f}) {
            const sl::Vec3 elbow = onSide(L.elbow, side, L.gripHalfWidth);
            const sl::Vec3 grip = onSide(L.grip, side, L.gripHalfWidth);
            const sl::Vec3 knee = onSide(L.knee, side, L.legHalfWidth);
            const sl::Vec3 peg = onSide(L.peg, side, L.legHalfWidth);
            const sl::GameObject& hand = *(side > 0.0f ? r.leftLowerArm : r.rightLowerArm);
            const sl::GameObject& foot = *(side > 0.0f ? r.leftLowerLeg : r.rightLowerLeg);
            worst = std::max(worst, glm::distance(farEnd(hand, elbow, grip), onFrame(grip)));
            worst = std::max(worst, glm::distance(farEnd(foot, knee, peg), onFrame(peg)));
        }
        return worst;
    }
};

TEST_F(Seat, CarriesTheRiderWithHandsOnTheGripsAndFeetOnThePegs) {
    flatGround(engine);
    addBike(0);
    settle();
    EXPECT_TRUE(seat().isSeated());
    // Out of the simulation: the bike's five bodies and the rider's sensor only.
    EXPECT_EQ(world.bodyCount(), 6u);
    for (sl::GameObject* part : riderParts()) {
        EXPECT_FALSE(part->getComponent<sl::Rigidbody>()->enabled()) << part->name();
        for (sl::Joint* joint : part->getComponents<sl::Joint>()) EXPECT_FALSE(joint->isHolding()) << part->name();
    }
    // The frame carries his weight.
    float riderMass = 0.0f;
    for (sl::GameObject* part : riderParts()) riderMass += part->getComponent<sl::Rigidbody>()->mass();
    EXPECT_NEAR(body().mass(), bikeSpec(0).bodyMass + riderMass, 1e-4f);

    // Leaning both ways while riding: the limbs keep their hold.
    float worst = worstGripGap();
    BikeController::accelerate = true;
    for (bool back : {true, false, true}) {
        BikeController::left = back;
        BikeController::right = !back;
        BikeController::leftORright = true;
        for (int i = 0; i < 60; ++i) {
            frames(1);
            worst = std::max(worst, worstGripGap());
        }
    }
    EXPECT_LT(worst, 0.02f);  // at full stretch, leaning back, an arm may fall a little short
}

TEST_F(Seat, TheRiderSinksOnALandingAndComesBackUp) {
    flatGround(engine);
    addBike(0);
    settle();
    const float rest = seat().hipsOffset().y;
    bike.parts.root->transform().translate(sl::Vec3(0.0f, 1.2f, 0.0f), sl::Space::World);  // a drop
    float lowest = rest;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        lowest = std::min(lowest, seat().hipsOffset().y);
    }
    EXPECT_LT(lowest, rest - 0.03f);                     // he sinks into the landing
    EXPECT_GE(lowest, -0.2f - 1e-4f);                    // within the hips' travel
    EXPECT_NEAR(seat().hipsOffset().y, rest, 0.01f);     // and has settled again
}

TEST_F(Seat, TheCrashLetsHimGoMovingWithTheBike) {
    flatGround(engine);
    addBike(0);
    settle();
    BikeController::accelerate = true;
    seconds(2.0f);
    const sl::Vec3 riding = body().velocity();
    ASSERT_GT(riding.x, 4.0f);
    BikeController::crash = true;
    frames(1);
    EXPECT_FALSE(seat().isSeated());
    EXPECT_NEAR(body().mass(), bikeSpec(0).bodyMass, 1e-4f);
    EXPECT_EQ(world.bodyCount(), 17u);
    for (sl::GameObject* part : riderParts()) {
        const auto& rb = *part->getComponent<sl::Rigidbody>();
        EXPECT_TRUE(rb.enabled()) << part->name();
        EXPECT_NEAR(rb.velocity().x, riding.x, 1.5f) << part->name();  // thrown on, not stopped or flung
    }
    // His own joints hold him together; the ones that held him on are gone.
    EXPECT_EQ(world.jointCount(), kCrashedJoints);
}

}  // namespace
}  // namespace riding_test
