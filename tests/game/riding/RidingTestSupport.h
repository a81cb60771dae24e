// A headless riding fixture: an engine with input and physics, a flat course
// ground tagged "Ground" and one garage bike with its controller, stepped at
// 60 frames a second (physics at 50 steps a second). Shared fields start from
// their program-start values in every test.
#pragma once

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/riding/BikeController.h"
#include "game/riding/RidingBike.h"
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace riding_test {

inline constexpr float kFrame = 1.0f / 60.0f;
// Joints in the simulation: while the rider is seated only the bike's four
// (forks and axles) hold, since his parts are carried by the frame; after the
// crash his rag-doll's ten join them, and the five that held him on are gone.
inline constexpr size_t kSeatedJoints = 4;
inline constexpr size_t kCrashedJoints = 14;

inline bool finite(const sl::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A flat strip of ground from x = -60 to 200 at height `y`, 40 m across (room
// for a crashed bike to slide), in 2 m squares.
inline sl::GameObject& flatGround(sl::Engine& engine, float y = 0.0f) {
    auto mesh = std::make_shared<sl::TriangleMeshData>();
    const int cells = 130;
    for (int i = 0; i <= cells; ++i) {
        const float x = -60.0f + 2.0f * static_cast<float>(i);
        mesh->vertices.emplace_back(x, 0.0f, -20.0f);
        mesh->vertices.emplace_back(x, 0.0f, 20.0f);
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
        const std::uint32_t a = 2 * i;
        mesh->indices.insert(mesh->indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    sl::GameObject& ground = engine.createObject("Ground");
    ground.setTag("Ground");
    ground.transform().setPosition(sl::Vec3(0.0f, y, 0.0f));
    ground.addComponent<sl::MeshCollider>(mesh);
    return ground;
}

class RidingTest : public ::testing::Test {
protected:
    RidingTest() : input(engine.addSystem(std::make_unique<sl::Input>())), world(sl::PhysicsWorld::ensure(engine)) {
        resetSharedFieldsForTests();
    }
    ~RidingTest() override { resetSharedFieldsForTests(); }

    // Garage bike `index` at `position`, in touch-button mode unless told otherwise
    // (the tests then set the input flags as the on-screen buttons would).
    BikeController& addBike(int index = 0, const sl::Vec3& position = sl::Vec3(0.0f), bool touchButtons = true) {
        bike = buildRidingBike(engine, index, position);
        bike.controller->Mobile = touchButtons;
        return *bike.controller;
    }
    BikeController& controller() { return *bike.controller; }
    sl::Rigidbody& body() { return *bike.parts.body; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }
    // Lets the bike settle on its suspension.
    void settle() { seconds(1.5f); }

    sl::Engine engine;
    sl::Input& input;
    sl::PhysicsWorld& world;
    RidingBike bike;
};

}  // namespace riding_test
