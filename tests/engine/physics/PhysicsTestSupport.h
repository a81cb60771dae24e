// A small headless world for the physics tests: an engine with a physics
// world, a flat triangle-mesh ground and helpers to drop bodies on it. Frames
// are 0.02 s, one physics step each.
#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace sl::test {

inline constexpr float kStep = 0.02f;

// A flat ground at height `y`, `cells` x `cells` squares of `cell` metres,
// centred on the origin: a triangle mesh, as the courses are.
inline GameObject& makeGround(Engine& engine, float y = 0.0f, int cells = 20, float cell = 2.0f,
                              const char* tag = "Ground") {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    const float half = cells * cell * 0.5f;
    for (int i = 0; i <= cells; ++i) {
        for (int j = 0; j <= cells; ++j) vertices.emplace_back(-half + i * cell, 0.0f, -half + j * cell);
    }
    auto at = [cells](int i, int j) { return static_cast<std::uint32_t>(i * (cells + 1) + j); };
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
    GameObject& ground = engine.createObject("Ground");
    ground.setTag(tag);
    ground.transform().setPosition(Vec3(0.0f, y, 0.0f));
    ground.addComponent<MeshCollider>(std::move(vertices), std::move(indices));
    return ground;
}

inline GameObject& makeBox(Engine& engine, const Vec3& position, const Vec3& size = Vec3(1.0f), float mass = 1.0f,
                           const char* name = "Box") {
    GameObject& box = engine.createObject(name);
    box.transform().setPosition(position);
    box.addComponent<Rigidbody>(mass);
    box.addComponent<BoxCollider>(size);
    return box;
}

class PhysicsTest : public ::testing::Test {
protected:
    // These check the simulation, so the Transforms show each step's pose
    // rather than where a frame would draw it (DrawnPosesTest checks that).
    PhysicsTest() : world(PhysicsWorld::ensure(engine)) { world.setDrawBetweenSteps(false); }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(kStep);
    }
    void runSeconds(float seconds) { run(static_cast<int>(std::lround(seconds / kStep))); }

    Engine engine;
    PhysicsWorld& world;
};

inline bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace sl::test
