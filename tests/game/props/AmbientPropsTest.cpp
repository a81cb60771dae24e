// Decorations spin, slide and scroll in scaled time.
#include "engine/core/Engine.h"
#include "engine/math/Euler.h"
#include "engine/render/MeshRenderer.h"
#include "game/props/Rotation.h"
#include "game/props/Scrollwater.h"
#include "game/props/moveforward.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Adding one half rounds to the nearest frame count. Without it, a quotient just under 60 would be
// cut to 59 and the run would end a frame short.
void runSeconds(sl::Engine& engine, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.frame(kFrame);
}

TEST(Rotation, SpinsEnabledAxesAndStaysStillOtherwise) {
    struct Case {
        bool x, y, z;
        float speed;
        sl::Vec3 expectedEuler;
    };
    // The speed is in degrees per second and each case runs for one second, so -90 about y ends at
    // 270.
    const Case cases[] = {
        {false, false, false, 90.0f, {0, 0, 0}},
        {true, true, true, 0.0f, {0, 0, 0}},
        {false, false, true, 90.0f, {0, 0, 90}},
        {false, true, false, -90.0f, {0, 270, 0}},
    };
    for (const Case& c : cases) {
        sl::Engine engine;
        auto& o = engine.createObject("fan");
        auto& r = o.addComponent<Rotation>();
        r.x = c.x;
        r.y = c.y;
        r.z = c.z;
        r.speed = c.speed;
        runSeconds(engine, 1.0f);
        const sl::Quat expected = sl::quatFromEuler(c.expectedEuler);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared: 1 means equal, whichever sign the spin arrived at.
        EXPECT_NEAR(std::abs(glm::dot(o.transform().rotation(), expected)), 1.0f, 1e-3f)
            << c.x << c.y << c.z << " speed " << c.speed;
    }
}

TEST(moveforward, SlidesAlongWorldXAndOppositeFlagsCancel) {
    sl::Engine engine;
    auto& truck = engine.createObject("truck");
    truck.transform().setEulerAngles({0, 90, 0});  // facing does not matter
    auto& m = truck.addComponent<moveforward>();
    m.Forward = true;
    m.speed = 2.0f;
    runSeconds(engine, 1.0f);
    EXPECT_NEAR(truck.transform().position().x, 2.0f, 1e-3f);
    // Turned by 90 degrees about y, the truck has its own x axis along world z, so movement in
    // local space would show up here.
    EXPECT_NEAR(truck.transform().position().z, 0.0f, 1e-5f);
    // Forward stays on, so the two directions cancel and x remains at 2 for another second.
    m.back = true;
    runSeconds(engine, 1.0f);
    EXPECT_NEAR(truck.transform().position().x, 2.0f, 1e-3f);
}

TEST(AmbientProps, PauseSlowsEverythingWithTheTimeScale) {
    sl::Engine engine;
    auto& cloud = engine.createObject("cloud");
    auto& m = cloud.addComponent<moveforward>();
    m.Forward = true;
    m.speed = 1.0f;
    engine.time().timeScale = 0.01f;
    runSeconds(engine, 10.0f);
    // Ten seconds at a scale of 0.01 and speed 1 give 0.1.
    EXPECT_NEAR(cloud.transform().position().x, 0.1f, 1e-3f);
}

TEST(Scrollwater, OffsetIsScaledTimeTimesSpeedAndGrowsWithoutBound) {
    sl::Engine engine;
    auto& water = engine.createObject("water");
    auto material = std::make_shared<sl::Material>("water");
    water.addComponent<sl::MeshRenderer>(nullptr, material);
    water.addComponent<Scrollwater>();
    runSeconds(engine, 4.0f);
    // The offset reaches 2.0 and is not wrapped into 0 to 1. The tolerance covers a frame more or
    // less, about 0.008.
    EXPECT_NEAR(material->textureOffset.x, 4.0f * 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(material->textureOffset.y, 0.0f);
}

}  // namespace
