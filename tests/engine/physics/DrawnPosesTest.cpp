// Simulated bodies are drawn between their last two steps, so 50 Hz physics
// moves evenly under 60 Hz frames, and the drawing never changes the run.
#include "PhysicsTestSupport.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <vector>

namespace sl::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Drifting {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::ensure(engine);
    GameObject& box = makeBox(engine, Vec3(0.0f), Vec3(1.0f), 1.0f);

    explicit Drifting(bool draw) {
        world.setGravity(Vec3(0.0f));
        world.setDrawBetweenSteps(draw);
        box.getComponent<Rigidbody>()->setVelocity(Vec3(6.0f, 0.0f, 0.0f));
    }
    // The box's x after each of `frames` frames, as read between frames.
    std::vector<float> xs(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            engine.frame(kFrame);
            out.push_back(box.transform().position().x);
        }
        return out;
    }
};

TEST(DrawnPoses, ABodyAdvancesEvenlyEveryFrameWhereStepPosesStall) {
    auto advances = [](const std::vector<float>& xs) {
        std::vector<float> out;
        for (size_t i = 1; i < xs.size(); ++i) out.push_back(xs[i] - xs[i - 1]);
        return out;
    };
    Drifting drawn(true);
    drawn.xs(6);  // past the first step
    for (float advance : advances(drawn.xs(40))) EXPECT_NEAR(advance, 6.0f * kFrame, 1e-3f);

    Drifting stepped(false);
    stepped.xs(6);
    const std::vector<float> steps = advances(stepped.xs(40));
    EXPECT_NEAR(*std::min_element(steps.begin(), steps.end()), 0.0f, 1e-6f);  // the stall drawing hides
}

TEST(DrawnPoses, DrawingLeavesTheSimulationStepForStep) {
    Drifting drawn(true);
    Drifting stepped(false);
    for (Drifting* run : {&drawn, &stepped}) {
        run->world.setGravity(Vec3(0.0f, -9.81f, 0.0f));
        makeGround(run->engine, -2.0f);
        run->box.getComponent<Rigidbody>()->setAngularVelocity(Vec3(0.0f, 0.0f, 3.0f));
        run->xs(150);
    }
    EXPECT_EQ(drawn.world.stateHash(), stepped.world.stateHash());
}

// Moves the box to a place of its own in update: the game's move stands.
class Mover : public Behaviour {
public:
    Vec3 to{0.0f};
    bool armed = false;
    void update() override {
        if (!armed) return;
        armed = false;
        transform().setPosition(to);
    }
};

TEST(DrawnPoses, APoseTheGameSetsStandsAndIsNotDrawnFromWhereTheBodyWas) {
    Drifting run(true);
    run.xs(10);
    // Between frames, as a script would.
    run.box.transform().setPosition(Vec3(50.0f, 0.0f, 0.0f));
    run.engine.frame(kFrame);
    EXPECT_NEAR(run.box.transform().position().x, 50.0f, 0.2f);
    // In update, as a behaviour would.
    Mover& mover = run.box.addComponent<Mover>();
    mover.to = Vec3(-20.0f, 0.0f, 0.0f);
    mover.armed = true;
    for (float x : run.xs(3)) EXPECT_NEAR(x, -20.0f + 0.0f, 0.5f);
    EXPECT_NEAR(run.box.getComponent<Rigidbody>()->velocity().x, 6.0f, 1e-4f);
}

}  // namespace
}  // namespace sl::test
