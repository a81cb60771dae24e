// Physics cost of riding: one fixed step of the bike with its rag-doll rider
// (the controller's physics step and the world's step), and a whole headless
// 60-second ride on the sandbox course, reported as simulated seconds per wall
// second. The ride's goal is at least 1000x real time on one core.
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/riding/BikeController.h"
#include "game/riding/RidingBike.h"
#include "game/scenes/SandboxScene.h"
#include "game/state/SharedFields.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr float kStep = 0.02f;
constexpr float kFrame = 1.0f / 60.0f;

// A long flat strip, so the bike can ride for as long as the benchmark runs.
// One mesh: cutting it into pieces costs more in the broad phase than it saves.
void longGround(sl::Engine& engine) {
    constexpr int kPieces = 1;
    constexpr int kCellsPerPiece = 1000;
    for (int p = 0; p < kPieces; ++p) {
        auto mesh = std::make_shared<sl::TriangleMeshData>();
        for (int i = 0; i <= kCellsPerPiece; ++i) {
            const float x = -1000.0f + 2.0f * kCellsPerPiece * static_cast<float>(p) + 2.0f * static_cast<float>(i);
            mesh->vertices.emplace_back(x, 0.0f, -3.0f);
            mesh->vertices.emplace_back(x, 0.0f, 3.0f);
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kCellsPerPiece); ++i) {
            const std::uint32_t a = 2 * i;
            mesh->indices.insert(mesh->indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
        sl::GameObject& ground = engine.createObject("Ground");
        ground.setTag("Ground");
        ground.addComponent<sl::MeshCollider>(mesh);
    }
}

void BM_RidingBikePhysicsStep(benchmark::State& state) {
    sl::setLogLevel("warn");
    resetSharedFieldsForTests();
    sl::Engine engine;
    engine.addSystem(std::make_unique<sl::Input>());
    sl::PhysicsWorld& world = sl::PhysicsWorld::ensure(engine);
    longGround(engine);
    RidingBike bike = buildRidingBike(engine, 0, sl::Vec3(-800.0f, 0.0f, 0.0f));
    BikeController& controller = *bike.controller;
    controller.Mobile = true;
    for (int i = 0; i < 120; ++i) engine.frame(kFrame);  // settled
    BikeController::accelerate = true;
    controller.ForwordSpeed_Down();  // the touch speed keeps the ride on the strip longer
    for (int i = 0; i < 120; ++i) engine.frame(kFrame);  // rolling
    std::uint64_t steps = 0;
    for (auto _ : state) {
        // Lean now and then, so the rider shifts and the suspension works.
        BikeController::left = (steps / 60) % 4 == 1;
        BikeController::right = (steps / 60) % 4 == 3;
        BikeController::leftORright = BikeController::left || BikeController::right;
        controller.fixedUpdate();
        world.fixedStep(engine, kStep);
        ++steps;
        if (bike.parts.body->transform().position().x > 900.0f) {
            state.PauseTiming();
            bike.parts.root->transform().translate(sl::Vec3(-1700.0f, 0.0f, 0.0f), sl::Space::World);
            state.ResumeTiming();
        }
    }
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    state.counters["joints"] = static_cast<double>(world.jointCount());
    resetSharedFieldsForTests();
}
BENCHMARK(BM_RidingBikePhysicsStep)->Unit(benchmark::kMicrosecond);

// 60 s of riding the sandbox course at 60 frames a second, with the same
// seeded presses every run: every phase of the frame, headless.
void BM_HeadlessSixtySecondRide(benchmark::State& state) {
    sl::setLogLevel("warn");
    constexpr int kFrames = 60 * 60;
    for (auto _ : state) {
        state.PauseTiming();
        resetSharedFieldsForTests();
        auto engine = std::make_unique<sl::Engine>();
        engine->addSystem(std::make_unique<sl::Input>());
        scenes::registerSandboxScene(*engine);
        engine->loadScene(scenes::kSandboxSceneName);
        engine->applyPendingSceneLoad();
        BikeController* c = engine->findObjectOfType<BikeController>();
        c->Mobile = true;
        std::mt19937 pick(11u);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            if (f % 30 == 0) {
                const unsigned roll = pick();
                BikeController::accelerate = (roll & 3u) != 0;
                BikeController::brake = (roll & 12u) == 12u;
                BikeController::left = (roll & 48u) == 16u;
                BikeController::right = (roll & 48u) == 32u;
                BikeController::leftORright = BikeController::left || BikeController::right;
                if ((roll & 448u) == 448u) c->OnJumpClick();
            }
            engine->frame(kFrame);
        }
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    // Simulated seconds per wall second.
    state.counters["realtime_x"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    resetSharedFieldsForTests();
}
BENCHMARK(BM_HeadlessSixtySecondRide)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
