// When a jump goes off: the path ahead finds the lip of a kicker, a jump
// pressed on the way up waits for it, and one pressed just after it lifts as
// if it had gone off there.
#include "game/riding/TakeOffTiming.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Flat ground at 0 to x = 20, a kicker rising 0.8 m over 8 m (its face steepening
// to about 11 degrees at the lip, x = 28), a table at 0.8 m to x = 40, and a gap
// beyond x = 60.
float courseHeight(float x) {
    if (x < 20.0f) return 0.0f;
    if (x < 28.0f) {
        const float u = (x - 20.0f) / 8.0f;
        return 0.8f * u * u;
    }
    return 0.8f;
}

struct KickerWorld {
    sl::Engine engine;
    sl::PhysicsWorld& physics = sl::PhysicsWorld::ensure(engine);

    KickerWorld() {
        auto mesh = std::make_shared<sl::TriangleMeshData>();
        const int cells = 320;
        for (int i = 0; i <= cells; ++i) {
            const float x = -20.0f + 0.25f * static_cast<float>(i);
            mesh->vertices.emplace_back(x, courseHeight(x), -3.0f);
            mesh->vertices.emplace_back(x, courseHeight(x), 3.0f);
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
            const std::uint32_t a = 2 * i;
            mesh->indices.insert(mesh->indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
        sl::GameObject& ground = engine.createObject("Ground");
        ground.setTag("Ground");
        ground.addComponent<sl::MeshCollider>(mesh);
        physics.sync();
    }
    // The rear axle rolling on the ground at `x`, 0.34 m up, at `speed` along it.
    float takeOffFrom(float x, float speed, TakeOffTiming& timing) {
        const float slope = (courseHeight(x + 0.05f) - courseHeight(x - 0.05f)) / 0.1f;
        const sl::Vec3 along = glm::normalize(sl::Vec3(1.0f, slope, 0.0f));
        return timing.secondsToTakeOff(physics, sl::Vec3(x, courseHeight(x) + 0.34f, 0.0f), along * speed,
                                       TakeOffTiming::kEarlySeconds, nullptr);
    }
};

TEST(TakeOffTiming, ThePathAheadFindsTheLipAndNothingOnTheFlat) {
    KickerWorld world;
    TakeOffTiming timing;
    struct Case {
        float x, speed;
        float expected;  // seconds until the wheel is clear, a little past the lip at x = 28; or -1
    };
    const Case cases[] = {
        {0.0f, 16.0f, -1.0f},    // 28 m away: far past the look ahead
        {21.0f, 16.0f, 0.46f},   // at the kicker's foot
        {25.0f, 16.0f, 0.21f},   // on its face
        {27.5f, 10.0f, 0.14f},   // at the lip, slower: it takes longer to rise clear
        {32.0f, 16.0f, -1.0f},   // on the table: it stays on the ground
    };
    for (const Case& c : cases) {
        const float found = world.takeOffFrom(c.x, c.speed, timing);
        if (c.expected < 0.0f) {
            EXPECT_LT(found, 0.0f) << "from x = " << c.x;
        } else {
            EXPECT_NEAR(found, c.expected, 0.08f) << "from x = " << c.x;
        }
    }
    // Over the end of the table the ground is gone: a take-off too.
    const float overTheEdge =
        timing.secondsToTakeOff(world.physics, sl::Vec3(57.0f, 1.14f, 0.0f), sl::Vec3(16.0f, 0.0f, 0.0f),
                                TakeOffTiming::kEarlySeconds, nullptr);
    EXPECT_NEAR(overTheEdge, (60.0f - 57.0f) / 16.0f, 0.05f);
}

TEST(TakeOffTiming, AHeldJumpGoesOffWhenTheWheelLeavesNearTheLipOrWhenTheWaitEnds) {
    constexpr float kStep = 0.02f;
    constexpr float kRiding = 0.34f;
    // Wheel heights over the ground, one a step, from the press; where the jump goes off.
    struct Case {
        const char* what;
        std::function<float(int step)> height;
        int expectedStep;  // the step the jump goes off in
    };
    const float takeOffIn = 0.3f;  // predicted: 15 steps
    const Case cases[] = {
        {"leaves at the lip", [](int s) { return s >= 15 ? 0.6f : kRiding; }, 15},
        {"skips off the ramp early, then leaves at the lip",
         [](int s) { return (s == 3 || s >= 14) ? 0.6f : kRiding; }, 14},
        {"never leaves: goes off at the end of the wait", [](int) { return kRiding; }, 20},
    };
    for (const Case& c : cases) {
        TakeOffTiming timing;
        KickerWorld world;
        timing.secondsToTakeOff(world.physics, sl::Vec3(0.0f, kRiding, 0.0f), sl::Vec3(16.0f, 0.0f, 0.0f), 0.5f, nullptr);
        ASSERT_FALSE(timing.pressed(kRiding, takeOffIn)) << c.what;
        int wentOff = -1;
        for (int s = 1; s <= 30 && wentOff < 0; ++s) {
            timing.stepped(c.height(s) < TakeOffTiming::kWheelDownHeight, kStep);
            if (timing.releaseHeldJump(c.height(s))) wentOff = s;
        }
        EXPECT_EQ(wentOff, c.expectedStep) << c.what;
        EXPECT_FALSE(timing.holding()) << c.what;
    }
}

TEST(TakeOffTiming, AJumpOffTheGroundOrInTheAirGoesOffAtOnce) {
    TakeOffTiming timing;
    EXPECT_TRUE(timing.pressed(0.34f, -1.0f));  // no lip ahead
    EXPECT_TRUE(timing.pressed(1.5f, 0.2f));    // already flying
    EXPECT_FALSE(timing.holding());
}

TEST(TakeOffTiming, AJumpJustAfterTheLipGetsBackWhatGravityTook) {
    constexpr float g = 9.81f;
    TakeOffTiming timing;
    timing.stepped(true, 0.02f);
    for (int s = 0; s < 5; ++s) timing.stepped(false, 0.02f);  // 0.1 s in the air
    timing.pressed(1.0f, -1.0f);
    EXPECT_NEAR(timing.lateLift(g), g * 0.1f, 1e-4f);
    for (int s = 0; s < 5; ++s) timing.stepped(false, 0.02f);  // 0.2 s: too late to count
    timing.pressed(1.0f, -1.0f);
    EXPECT_EQ(timing.lateLift(g), 0.0f);
    // A wheel that only skipped off a bump (the press found it on the ground) gets nothing.
    TakeOffTiming hop;
    hop.stepped(false, 0.02f);
    hop.pressed(0.36f, -1.0f);
    EXPECT_EQ(hop.lateLift(g), 0.0f);
}

}  // namespace
