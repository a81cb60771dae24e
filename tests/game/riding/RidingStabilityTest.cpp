// A minute of random riding on the sandbox course, and a crash at the end of
// it: every body stays finite and on the course, the rider stays on the bike
// until the crash, and the run replays exactly.
#include "RidingTestSupport.h"

#include "engine/physics/HingeJoint.h"
#include "game/riding/BodyTrigger.h"
#include "game/scenes/SandboxScene.h"

#include <random>

namespace riding_test {
namespace {

bool insideTheWorld(const sl::Vec3& p) {
    return finite(p) && p.x > -40.0f && p.x < 130.0f && p.y > -2.0f && p.y < 60.0f && std::abs(p.z) < 30.0f;
}

class SandboxRide : public RidingTest {
protected:
    void SetUp() override {
        scenes::registerSandboxScene(engine);
        engine.loadScene(scenes::kSandboxSceneName);
        engine.applyPendingSceneLoad();
        c = engine.findObjectOfType<BikeController>();
        ASSERT_NE(c, nullptr);
        c->Mobile = true;
        engine.findObjectOfType<scenes::SandboxRestart>()->afterCrashSeconds = 0.0f;  // stay on this ride
    }
    void checkEveryBody(const char* when) {
        for (const auto& o : engine.objects()) {
            if (o->getComponent<sl::Rigidbody>()) {
                ASSERT_TRUE(insideTheWorld(o->transform().position())) << o->name() << " " << when;
            }
        }
    }
    // A minute of presses from a seeded generator, changing every half second.
    void rideRandomly(unsigned seed, float seconds) {
        std::mt19937 pick(seed);
        const int frames = static_cast<int>(seconds / kFrame);
        for (int f = 0; f < frames; ++f) {
            if (f % 30 == 0) {
                const unsigned roll = pick();
                BikeController::accelerate = (roll & 3u) != 0;  // mostly on the throttle
                BikeController::brake = (roll & 12u) == 12u;
                BikeController::left = (roll & 48u) == 16u;
                BikeController::right = (roll & 48u) == 32u;
                BikeController::leftORright = BikeController::left || BikeController::right;
                if ((roll & 448u) == 448u) c->OnJumpClick();
                if ((roll & 1536u) == 1536u) c->BackSpeed_Down();
                if ((roll & 1536u) == 512u) c->ForwordSpeed_Down();
            }
            engine.frame(kFrame);
            if (f % 5 == 0) {
                checkEveryBody(BikeController::crashed ? "after a crash" : "while riding");
                if (BikeController::crashed) continue;  // the rider's sensor met the ground or a wall
                ASSERT_EQ(world.jointCount(), kSeatedJoints) << "frame " << f;
                const sl::Vec3 grip = c->leftHand->body()->transform().position();
                ASSERT_LT(glm::distance(grip, c->body->transform().position()), 1.2f) << "frame " << f;
            }
        }
    }
    BikeController* c = nullptr;
};

TEST_F(SandboxRide, AMinuteOfRandomRidingThenACrashStaysSane) {
    rideRandomly(7u, 60.0f);
    BikeController::crash = true;  // if the ride has not crashed by itself
    for (int f = 0; f < 600; ++f) {
        engine.frame(kFrame);
        if (f % 5 == 0) checkEveryBody("after the crash");
    }
    EXPECT_TRUE(BikeController::crashed);
    EXPECT_EQ(world.jointCount(), kCrashedJoints);
}

TEST_F(SandboxRide, RidingIntoTheWallCrashesTheRider) {
    c->body->gameObject().parent()->transform().setPosition(sl::Vec3(80.0f, 0.0f, 0.0f));
    BikeController::accelerate = true;
    for (int f = 0; f < 600 && !BikeController::crashed; ++f) engine.frame(kFrame);
    EXPECT_TRUE(BikeController::crashed);
    EXPECT_EQ(BodyTriggerStatics::failcrash, 1);
    EXPECT_EQ(world.jointCount(), kCrashedJoints);
    EXPECT_LT(c->body->transform().position().x, scenes::SandboxCourse::kWallX);
}

TEST(SandboxReplay, TheSameRideGivesTheSameState) {
    auto ride = [] {
        resetSharedFieldsForTests();
        sl::Engine engine;
        engine.addSystem(std::make_unique<sl::Input>());
        sl::PhysicsWorld& world = sl::PhysicsWorld::ensure(engine);
        scenes::registerSandboxScene(engine);
        engine.loadScene(scenes::kSandboxSceneName);
        engine.applyPendingSceneLoad();
        engine.findObjectOfType<BikeController>()->Mobile = true;
        BikeController::accelerate = true;
        for (int f = 0; f < 900; ++f) {
            BikeController::left = (f / 40) % 3 == 0;
            engine.frame(kFrame);
        }
        resetSharedFieldsForTests();
        return world.stateHash();
    };
    EXPECT_EQ(ride(), ride());
}

}  // namespace
}  // namespace riding_test
