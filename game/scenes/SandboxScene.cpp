/*
 * Builds the course in code and restarts it by loading the same scene again. One list of points,
 * SandboxCourse::profile, shapes both the physics strip and the visible ground, so the bike rides
 * on what the player sees. The bike has to exist before the camera, which is placed from its body
 * and follows it. Once the scene runs, SandboxRestart checks the flags in BikeControllerStatics
 * every frame and decides when to load again.
 */
#include "game/scenes/SandboxScene.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "game/riding/BikeController.h"
#include "game/riding/BodyTrigger.h"
#include "game/riding/CameraFollow.h"
#include "game/riding/RidingBike.h"
#include "game/state/SharedFields.h"
#include "game/content/levels/Tags.h"
#include "game/state/PhysicsLayers.h"

#include <cmath>
#include <memory>

namespace scenes {

namespace {

using sl::Vec2;
using sl::Vec3;
using sl::Vec4;

// Long flat stretches are cut so no triangle is much longer than this.
constexpr float kLongestSegment = 2.0f;

// The top surface as a strip of quads across z, for the physics.
std::shared_ptr<sl::TriangleMeshData> groundMesh(const std::vector<Vec2>& profile, float depth) {
    std::vector<Vec2> points;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vec2 a = profile[i];
        const Vec2 b = profile[i + 1];
        // The 50 m flat run becomes 25 pieces of 2 m, while the kicker's short back face stays
        // whole. The minimum of one keeps the start point even when two neighbours coincide.
        const int cuts = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / kLongestSegment)));
        for (int c = 0; c < cuts; ++c) points.push_back(a + (b - a) * (static_cast<float>(c) / static_cast<float>(cuts)));
    }
    // Each edge adds its start but not its end, so the last point is still due. The profile must
    // not be empty.
    points.push_back(profile.back());
    auto mesh = std::make_shared<sl::TriangleMeshData>();
    const float half = 0.5f * depth;
    for (const Vec2& p : points) {
        mesh->vertices.emplace_back(p.x, p.y, -half);
        mesh->vertices.emplace_back(p.x, p.y, half);
    }
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
        // Point i owns vertices 2i (at -half) and 2i + 1 (at +half), so i = 3 joins 6, 7, 8 and 9.
        // By the right-hand rule both triangles face up, provided x increases along the profile.
        const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        mesh->indices.insert(mesh->indices.end(), {a, b, d, a, d, c});
    }
    return mesh;
}

void buildGround(sl::Engine& engine) {
    const std::vector<Vec2> profile = SandboxCourse::profile();
    sl::GameObject& ground = engine.createObject("Ground");
    ground.setTag(tags::kGround);
    ground.setLayer(layers::kGround);
    ground.addComponent<sl::MeshCollider>(groundMesh(profile, SandboxCourse::kDepth));
    auto look = std::make_shared<sl::Mesh>(sl::extrudeProfile(profile, SandboxCourse::kDepth,
                                                              Vec4(0.86f, 0.7f, 0.45f, 1.0f),
                                                              Vec4(0.72f, 0.36f, 0.22f, 1.0f)));
    ground.addComponent<sl::MeshRenderer>(look, std::make_shared<sl::Material>("Sandbox ground"));
}

void buildWall(sl::Engine& engine, const char* name, float x) {
    const Vec3 size(1.0f, 3.0f, SandboxCourse::kDepth);
    sl::GameObject& wall = engine.createObject(name);
    // The box is centred on its position, so raising it by half its height stands it on y = 0. Its
    // thickness counts too: the wall at x = 95 is met at 94.5.
    wall.transform().setPosition(Vec3(x, 0.5f * size.y, 0.0f));
    wall.addComponent<sl::BoxCollider>(size);
    wall.addComponent<sl::MeshRenderer>(std::make_shared<sl::Mesh>(sl::makeBox(size, Vec4(0.55f, 0.2f, 0.16f, 1.0f))),
                                        std::make_shared<sl::Material>("Sandbox wall"));
}

void buildCameraAndSun(sl::Engine& engine, const RidingBike& bike) {
    sl::GameObject& cameraObject = engine.createObject("Main Camera");
    cameraObject.transform().setPosition(bike.parts.body->transform().position() + Vec3(0.0f, 2.0f, -7.0f));
    cameraObject.addComponent<sl::Camera>().fieldOfView = 50.0f;
    cameraObject.addComponent<sl::AudioListener>();
    auto& follow = cameraObject.addComponent<CameraFollow>();
    follow.distance = 7.0f;
    follow.height = 2.0f;
    // One entry per garage bike; the sandbox has only the one, so all point at it.
    follow.targets.assign(4, &bike.parts.body->gameObject());

    sl::GameObject& sun = engine.createObject("Sun");
    sun.addComponent<sl::Light>().setDirection(Vec3(0.45f, -0.75f, 0.5f));
}

}  // namespace

std::vector<Vec2> SandboxCourse::profile() {
    // Keep x increasing, as groundMesh relies on it; even the kicker's back face takes 0.3 m. The
    // kicker steepens in three steps, with slopes of 0.175, 0.4 and 0.75.
    return {
        {-30.0f, 0.0f},  {20.0f, 0.0f},                                          // flat run
        {28.0f, 2.0f},   {32.0f, 2.0f},  {38.0f, 0.0f},                          // ramp, table, way down
        {50.0f, 0.0f},   {52.0f, 0.35f}, {53.5f, 0.95f}, {kKickerLipX, 1.7f},    // kicker
        {kKickerLipX + 0.3f, 0.0f},                                              // its back face
        {63.0f, 0.0f},   {64.5f, 1.6f},  {72.0f, 0.0f},                          // landing slope
        {kEndX, 0.0f},                                                           // flat to the wall and on
    };
}

void buildSandboxScene(sl::Engine& engine, const Services& services, int bikeIndex) {
    // Set outright, so the course does not depend on the speed an earlier scene left behind.
    engine.time().timeScale = 1.0f;
    sl::PhysicsWorld::ensure(engine);
    buildGround(engine);
    buildWall(engine, "Wall", SandboxCourse::kWallX);
    buildWall(engine, "Back wall", SandboxCourse::kBackWallX);
    RidingBike bike = buildRidingBike(engine, bikeIndex, Vec3(SandboxCourse::kStartX, 0.0f, 0.0f));
    if (bike.parts.engineSound) bike.parts.engineSound->setClip(services.clip(sounds::SoundId::EngineLoop));
    if (bike.parts.rider.sensor) bike.parts.rider.sensor->addComponent<BodyTrigger>();
    buildCameraAndSun(engine, bike);
    engine.createObject("Sandbox").addComponent<SandboxRestart>();
}

void SandboxRestart::update() {
    BikeControllerStatics::crash = false;  // the bike's step, earlier in the frame, has seen it
    const sl::Input* input = engine().findSystem<sl::Input>();
    bool restart = input && input->keyDown("r");
    // The wait goes by `crashed`, not by the signal lowered above. Nothing here sets sinceCrash_
    // back to zero; the reload adds a new SandboxRestart that starts from zero.
    if (BikeControllerStatics::crashed && afterCrashSeconds > 0.0f) {
        sinceCrash_ += time().deltaTime;
        restart = restart || sinceCrash_ >= afterCrashSeconds;
    }
    if (restart) engine().loadScene(kSandboxSceneName);
}

void registerSandboxScene(sl::Engine& engine, const Services& services) {
    // The lambda holds its own copy of the pointers in Services, not of what they point to. The
    // bike index is read at each build, so a restart picks up the garage's current choice.
    engine.registerScene(kSandboxSceneName, kSandboxSceneIndex,
                         [services](sl::Engine& e) { buildSandboxScene(e, services, GarageStatics::bikeIndex); });
}

}  // namespace scenes
