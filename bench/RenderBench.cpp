// Frame time drawn by Mesa's software rasteriser at 1280 x 720.
//  - BM_RidingFrame/Q: a riding-sized scene of the engine's own: sky, a 2 km
//    extruded course with two backdrop ridges, a bike of 15 meshes with its
//    rider, 200 props, a dust trail and sun shadows, while the bike rides
//    along the course and the camera follows; 300 frames per quality level
//    (1, 4 and 6).
//  - BM_GameRidingFrame/N: the game's riding scene of level N (0 a canyon, 12
//    a yard) at the default quality while the autopilot rides, shown in a
//    hidden window as the game shows it; 300 frames after the start countdown.
// Both report the median, 95th and 99th percentile of the frame, each timed to
// the GPU's end, and the process's CPU time per frame (core_ms: the renderer's
// threads included). Goals at level 4 ("High"): median under 16.7 ms, p99 under
// 20 ms, under 50 core-milliseconds a frame, and with LP_NUM_THREADS=2 a median
// under 33 ms. Set STUNTLINE_BENCH_PNG_DIR to keep the last frame as a PNG.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkySettings.h"
#include "engine/render/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/ui/UiSystem.h"
#include "game/content/sounds/SoundLibrary.h"
#include "game/riding/Autopilot.h"
#include "game/scenes/GameScenes.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace sl;

// Height of the ground at x, the one source for the course mesh, the bike and the props, so a
// change here moves all three together. The two sines stay within 3.7 m of zero. The kicker then
// climbs 0.2 m per metre between 100 and 120 m of each 150 m stretch and ends in a sheer drop: at
// x = 260 the remainder is 110, which adds 2 m, while at x = 270 nothing is added.
float courseHeight(float x) {
    float y = 2.5f * std::sin(x / 37.0f) + 1.2f * std::sin(x / 11.0f + 1.0f);
    const float ramp = std::fmod(std::max(x, 0.0f), 150.0f);  // a kicker every 150 m
    if (ramp > 100.0f && ramp < 120.0f) y += (ramp - 100.0f) * 0.2f;
    return y;
}

// Samples a height function from left to right into an outline for extrusion. The step must be
// positive or the loop never ends, and the end point is included only when a step lands on it: -40
// to 2000 by 4 gives 511 points, while -400 to 2400 by 30 stops at 2390.
std::vector<Vec2> profile(float from, float to, float step, float (*height)(float)) {
    std::vector<Vec2> points;
    for (float x = from; x <= to; x += step) points.emplace_back(x, height(x));
    return points;
}

// Ranges from -1 to 19 m before the scene lowers the mesh by 6 m. The two wavelengths share no
// short common period, so the skyline does not visibly repeat.
float nearRidge(float x) { return 9.0f + 7.0f * std::sin(x / 53.0f) + 3.0f * std::sin(x / 17.0f); }
float farRidge(float x) { return 35.0f + 18.0f * std::sin(x / 140.0f + 2.0f) + 6.0f * std::sin(x / 41.0f); }

// Creates an object with a mesh on it. The position is local to the parent, and the renderer is
// returned so that the caller can go on to rotate the object.
MeshRenderer& place(Engine& engine, const char* name, std::shared_ptr<Mesh> mesh, const Vec3& position,
                    GameObject* parent = nullptr, std::shared_ptr<Material> material = nullptr) {
    GameObject& o = engine.createObject(name, parent);
    o.transform().setLocalPosition(position);
    return o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

// Moves a freshly built mesh into shared ownership without copying its data, so that several
// renderers can hold the same one, as both wheels and the props do.
std::shared_ptr<Mesh> shared(Mesh mesh) { return std::make_shared<Mesh>(std::move(mesh)); }

// Rides the bike along the course and keeps the camera beside it.
class RideAlong : public Behaviour {
public:
    // The three objects are only referenced, so they have to exist before this component is added
    // and stay alive as long as it updates.
    RideAlong(GameObject& camera, GameObject& rearWheel, GameObject& frontWheel)
        : camera_(camera), rear_(rearWheel), front_(frontWheel) {}
    void update() override {
        // 12 m/s, which is 0.2 m in a frame of 1/60 s.
        x_ += 12.0f * time().deltaTime;
        // Jumps back to the start while there is still course ahead: the mesh runs on to x = 2000,
        // so the ground does not end in view of the bike.
        if (x_ > 1900.0f) x_ = 10.0f;
        // The ground is read under each wheel. The 0.7 m offsets match the local x of the wheel
        // objects, and their sum is the 1.4 m used for the pitch below.
        const float yRear = courseHeight(x_ - 0.7f), yFront = courseHeight(x_ + 0.7f);
        // The root sits one wheel radius (0.34 m) above the mean of the two ground heights,
        // because the wheels are placed at the root's own height.
        transform().setPosition(Vec3(x_, (yRear + yFront) * 0.5f + 0.34f, 0.0f));
        // Pitch follows the line between the two contact points: on a kicker's 0.2 slope, leaving
        // the sines aside, the front is 0.28 m higher and atan2(0.28, 1.4) gives about 11.3
        // degrees.
        transform().setEulerAngles(Vec3(0, 0, std::atan2(yFront - yRear, 1.4f) * kRadToDeg));
        // Rolling without slip: speed over radius is about 35.3 rad/s, or some 33.7 degrees in a
        // 1/60 s frame. It is negative because a wheel moving towards +x turns clockwise about z.
        spin_ -= 12.0f / 0.34f * time().deltaTime * kRadToDeg;
        rear_.transform().setLocalEulerAngles(Vec3(0, 0, spin_));
        front_.transform().setLocalEulerAngles(Vec3(0, 0, spin_));
    }
    // Runs after update() has moved the bike, so the camera aims at this frame's position and does
    // not trail by a frame. The target lies 2.5 m ahead of the bike, and the camera stands 13 m to
    // its side, looking towards +z where the ridges are.
    void lateUpdate() override {
        const Vec3 target = transform().position() + Vec3(2.5f, 0.8f, 0.0f);
        camera_.transform().setPosition(target + Vec3(0.0f, 1.8f, -13.0f));
        camera_.transform().lookAt(target);
    }

private:
    GameObject& camera_;
    GameObject& rear_;
    GameObject& front_;
    float x_ = 40.0f;
    // Accumulated wheel angle in degrees.
    float spin_ = 0.0f;
};

// Fills an empty engine with the synthetic scene. Nothing in it is random in placement, so each
// quality level gets the same layout to draw. The camera object comes first because the bike's
// RideAlong takes a reference to it.
void buildRidingScene(Engine& engine) {
    GameObject& cameraObject = engine.createObject("Camera");
    Camera& camera = cameraObject.addComponent<Camera>();
    camera.fieldOfView = 50.0f;
    camera.farClip = 800.0f;

    GameObject& sunObject = engine.createObject("Sun");
    Light& sun = sunObject.addComponent<Light>();
    sun.setDirection(Vec3(0.4f, -0.7f, 0.6f));

    SkySettings& sky = engine.createObject("Sky").addComponent<SkySettings>();
    sky.topColor = Vec3(0.16f, 0.42f, 0.85f);
    sky.horizonColor = Vec3(0.86f, 0.8f, 0.7f);
    sky.fogColor = Vec3(0.86f, 0.79f, 0.68f);
    sky.fogDensity = 0.006f;
    sky.fogStart = 25.0f;
    engine.createObject("Effect").addComponent<ColorGrade>(ColorGradeKind::Classic);

    // Ground and backdrops.
    auto sand = std::make_shared<Material>("Sand");
    sand->mainTexture = makeSandTexture(128);
    sand->textureScale = Vec2(0.25f);
    // The outline extends past both ends of the bike's range (10 to 1900), so the camera sees
    // ground on either side of it.
    place(engine, "Course",
          shared(extrudeProfile(profile(-40.0f, 2000.0f, 4.0f, courseHeight), 8.0f, Vec4(0.95f, 0.74f, 0.46f, 1),
                                Vec4(0.78f, 0.36f, 0.22f, 1), 12.0f)),
          Vec3(0.0f), nullptr, sand);
    place(engine, "DesertFloor", shared(makePlane(Vec2(2800.0f, 400.0f), Vec4(0.9f, 0.68f, 0.44f, 1))),
          Vec3(1000.0f, -3.0f, 200.0f));
    place(engine, "NearRidge",
          shared(extrudeProfile(profile(-200.0f, 2200.0f, 12.0f, nearRidge), 20.0f, Vec4(0.86f, 0.5f, 0.3f, 1),
                                Vec4(0.74f, 0.33f, 0.22f, 1), 10.0f)),
          Vec3(0, -6, 110));
    place(engine, "FarRidge",
          shared(extrudeProfile(profile(-400.0f, 2400.0f, 30.0f, farRidge), 40.0f, Vec4(0.8f, 0.55f, 0.42f, 1),
                                Vec4(0.72f, 0.45f, 0.36f, 1), 10.0f)),
          Vec3(0, -10, 280));

    // The bike: 15 meshes under one root.
    GameObject& bike = engine.createObject("Bike");
    const Vec4 red(0.86f, 0.12f, 0.1f, 1), dark(0.15f, 0.15f, 0.17f, 1), steel(0.7f, 0.72f, 0.76f, 1);
    const Vec4 suit(0.12f, 0.32f, 0.82f, 1), skin(0.95f, 0.85f, 0.2f, 1);
    // The radius is repeated as 0.34 in RideAlong, for both the ride height and the spin. Change
    // them together, or the wheels sink, float or appear to slide.
    auto wheel = shared(makeWheel(0.34f, 0.12f));
    MeshRenderer& rear = place(engine, "RearWheel", wheel, Vec3(-0.7f, 0, 0), &bike);
    MeshRenderer& front = place(engine, "FrontWheel", wheel, Vec3(0.7f, 0, 0), &bike);
    place(engine, "Frame", shared(makeBox(Vec3(1.0f, 0.12f, 0.12f), red)), Vec3(0, 0.35f, 0), &bike);
    place(engine, "Tank", shared(makeBox(Vec3(0.45f, 0.22f, 0.28f), red)), Vec3(0.15f, 0.52f, 0), &bike);
    place(engine, "Seat", shared(makeBox(Vec3(0.5f, 0.08f, 0.24f), dark)), Vec3(-0.3f, 0.5f, 0), &bike);
    place(engine, "Engine", shared(makeBox(Vec3(0.35f, 0.3f, 0.25f), steel)), Vec3(0.0f, 0.18f, 0), &bike);
    place(engine, "Exhaust", shared(makeCylinder(0.05f, 0.7f, 8, Axis::X, steel)), Vec3(-0.35f, 0.15f, 0.16f), &bike);
    MeshRenderer& fork = place(engine, "Fork", shared(makeCylinder(0.035f, 0.8f, 8, Axis::Y, steel)), Vec3(0.6f, 0.38f, 0), &bike);
    fork.transform().setLocalEulerAngles(Vec3(0, 0, 25));
    place(engine, "Bars", shared(makeCylinder(0.025f, 0.6f, 8, Axis::Z, dark)), Vec3(0.45f, 0.76f, 0), &bike);
    place(engine, "Swingarm", shared(makeBox(Vec3(0.7f, 0.06f, 0.18f), dark)), Vec3(-0.38f, 0.08f, 0), &bike);
    place(engine, "Fender", shared(makeBox(Vec3(0.4f, 0.04f, 0.16f), red)), Vec3(0.72f, 0.4f, 0), &bike);
    MeshRenderer& torso = place(engine, "Torso", shared(makeCapsule(0.16f, 0.7f, 10, Axis::Y, suit)), Vec3(-0.1f, 0.9f, 0), &bike);
    torso.transform().setLocalEulerAngles(Vec3(0, 0, -25));
    place(engine, "Helmet", shared(makeSphere(0.16f, 12, skin)), Vec3(0.08f, 1.32f, 0), &bike);
    MeshRenderer& arm = place(engine, "Arm", shared(makeCapsule(0.06f, 0.6f, 8, Axis::X, suit)), Vec3(0.2f, 0.95f, 0.12f), &bike);
    arm.transform().setLocalEulerAngles(Vec3(0, 0, -20));
    MeshRenderer& leg = place(engine, "Leg", shared(makeCapsule(0.08f, 0.7f, 8, Axis::X, suit)), Vec3(-0.1f, 0.5f, 0.15f), &bike);
    leg.transform().setLocalEulerAngles(Vec3(0, 0, -30));
    bike.addComponent<RideAlong>(cameraObject, rear.gameObject(), front.gameObject());

    // A child of the bike, so the emission point travels with the rear wheel. Growing from 0.25 to
    // 1.1 while alpha falls to zero lets each puff thin out instead of vanishing abruptly.
    ParticleSystem& dust = engine.createObject("Dust", &bike).addComponent<ParticleSystem>(3);
    dust.transform().setLocalPosition(Vec3(-0.8f, -0.3f, 0));
    dust.rate = 60.0f;
    dust.direction = Vec3(-1, 0.6f, 0);
    dust.spreadAngle = 30.0f;
    dust.startSpeed = 2.0f;
    dust.gravity = Vec3(0, 0.3f, 0);
    dust.drag = 1.5f;
    dust.lifetime = 0.9f;
    dust.startSize = 0.25f;
    dust.endSize = 1.1f;
    dust.startColor = Vec4(0.93f, 0.8f, 0.6f, 0.55f);
    dust.endColor = Vec4(0.93f, 0.82f, 0.65f, 0.0f);
    dust.play();

    // 200 props along the course, sharing three meshes.
    const Vec4 green(0.3f, 0.62f, 0.25f, 1);
    // mergeMeshes takes the parts by pointer, so trunk and branch have to be named objects that
    // live through the call. The trunk is raised by half its 2.4 m length to stand on its base.
    const Mesh trunk = makeCylinder(0.22f, 2.4f, 8, Axis::Y, green);
    const Mesh branch = makeCylinder(0.15f, 0.9f, 8, Axis::Y, green);
    auto cactus = shared(mergeMeshes({{&trunk, glm::translate(Mat4(1.0f), Vec3(0, 1.2f, 0))},
                                      {&branch, glm::translate(Mat4(1.0f), Vec3(-0.4f, 1.3f, 0))},
                                      {&branch, glm::translate(Mat4(1.0f), Vec3(0.4f, 1.7f, 0))}}));
    auto rock = shared(makeSphere(0.8f, 7, Vec4(0.66f, 0.36f, 0.26f, 1)));
    auto crate = shared(makeBox(Vec3(1.0f), Vec4(0.72f, 0.5f, 0.28f, 1)));
    auto crateWood = std::make_shared<Material>("Crate");
    crateWood->mainTexture = makeStripesTexture(32, Vec4(1), Vec4(0.8f, 0.8f, 0.8f, 1), 3, true);
    for (int i = 0; i < 200; ++i) {
        // Spacing of 9.7 m puts the last prop (i = 199) at x = 1945.3, so the props cover the
        // whole range the bike rides.
        const float x = 15.0f + static_cast<float>(i) * 9.7f;
        // One prop in three stands on the camera's side of the bike, the rest behind it. Kinds
        // repeat every 4 and sides every 3, so over 12 props each kind turns up on both sides.
        const float z = (i % 3 == 0) ? -3.0f : 2.6f;
        const int kind = i % 4;
        const char* name = kind == 0 ? "Crate" : kind == 1 ? "Rock" : "Cactus";
        auto mesh = kind == 0 ? crate : kind == 1 ? rock : cactus;
        // Only the crate is lifted, by half its 1 m edge, to rest on the ground; the rock is
        // centred at ground height and so lies half buried.
        MeshRenderer& prop = place(engine, name, mesh, Vec3(x, courseHeight(x) + (kind == 0 ? 0.5f : 0.0f), z),
                                   nullptr, kind == 0 ? crateWood : nullptr);
        // Turns each prop by a fixed, repeatable angle: i = 10 gives 370 % 360 = 10 degrees. As 37
        // and 360 share no factor, no two of the 200 angles are equal.
        prop.transform().setLocalEulerAngles(Vec3(0, static_cast<float>(i * 37 % 360), 0));
    }
}

// Makes the window on the first call and hands the same one to later benchmarks. A failed creation
// is remembered too: later calls return null without trying again, so callers must check.
Window* benchWindow() {
    static std::unique_ptr<Window> window = [] {
        // The final 0 leaves a driver already chosen in the environment in place. This has to come
        // before the window is created, since SDL picks its video driver when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.hidden = true;
        // With vsync on, a frame could wait for the display, and the timings would show the
        // refresh interval instead of the drawing cost.
        options.vsync = false;
        return Window::create(options);
    }();
    return window.get();
}

// CPU time of the whole process so far (every thread), in milliseconds.
double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    // User plus kernel time. Only the difference between two calls means anything to the callers.
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Times `frames` frames and reports them on the benchmark's counters.
void timeFrames(benchmark::State& state, Engine& engine, Renderer& renderer, int frames) {
    // Simulated time advances by a fixed step however long a frame really takes, so a slow machine
    // draws the same moments of the ride as a fast one.
    constexpr float kFrame = 1.0f / 60.0f;
    std::vector<double> ms;
    double cpuMs = 0.0;
    for (auto _ : state) {
        // Keeps only the latest iteration's frames. Both benchmarks register a single iteration,
        // so that is the whole run.
        ms.clear();
        const double cpuStart = processCpuMs();
        for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            engine.frame(kFrame);
            // Inside the timed span on purpose: otherwise the clock could stop once the commands
            // were handed over, and the drawing would spill into the next frame's time.
            renderer.waitForGpu();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        cpuMs = processCpuMs() - cpuStart;
    }
    // Happens when the engine asks to quit before the first timed frame. The indexing and the
    // division below need at least one entry.
    if (ms.empty()) {
        state.SkipWithError("the scene ended before any frame was timed");
        return;
    }
    const double count = static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    // Percentiles are plain indices into the sorted times: with 300 frames the median is entry
    // 150, p95 entry 285 and p99 entry 297, the third slowest. Integer division keeps each index
    // below the size for any non-empty run.
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    // A mean over the frames, summed across threads, so it can exceed the frame time: four threads
    // busy for 10 ms count as 40.
    state.counters["core_ms"] = cpuMs / count;
    // The renderer's statistics are read once after the loop; they are not averaged over the
    // frames.
    state.counters["draws"] = renderer.stats().drawCalls;
    state.counters["shadow_draws"] = renderer.stats().shadowDrawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["render_w"] = renderer.stats().renderWidth;
}

// Does nothing unless the variable is set. Call it after timeFrames, because it advances the scene
// by a frame. Keeping must be switched on before that frame is drawn, so that writePng has an
// image to write.
void writeLastFrame(Engine& engine, Renderer& renderer, const std::string& name) {
    if (const char* dir = std::getenv("STUNTLINE_BENCH_PNG_DIR")) {
        renderer.setKeepFrames(true);  // one more frame, kept, outside the timing
        engine.frame(1.0f / 60.0f);
        renderer.writePng(std::string(dir) + "/" + name + ".png");
    }
}

void BM_RidingFrame(benchmark::State& state) {
    Window* window = benchWindow();
    if (!window) {
        state.SkipWithError("no OpenGL context (SDL_VIDEODRIVER=offscreen needs Mesa's EGL)");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    // Local to the run, so each quality level starts from a new scene, and the engine with its
    // renderer is gone before the shared window is.
    Engine engine;
    Renderer& renderer = engine.addSystem(std::make_unique<Renderer>(*window, level));
    buildRidingScene(engine);
    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);  // uploads, particles in flight
    // Finishes the warm-up's drawing first, so that it is not charged to the first timed frame.
    renderer.waitForGpu();
    timeFrames(state, engine, renderer, 300);
    state.SetLabel(std::string(renderer.quality().name) + ", " + window->glRendererName());
    writeLastFrame(engine, renderer, "riding_quality" + std::to_string(level));
}
// The argument is the quality level. One iteration already holds 300 frames, so the benchmark's
// own time column shows the total for all of them; the per-frame figures are in the counters.
BENCHMARK(BM_RidingFrame)->Arg(1)->Arg(4)->Arg(6)->Iterations(1)->Unit(benchmark::kMillisecond);

// A data directory of the benchmark's own, removed at the end.
class ScratchDir {
public:
    ScratchDir()
        : path_(std::filesystem::temp_directory_path() / ("stuntline-render-bench-" + std::to_string(::getpid()))) {
        // Clears what an earlier process with the same id may have left behind, so the settings
        // database starts out empty.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_GameRidingFrame(benchmark::State& state) {
    setLogLevel("warn");
    Window* window = benchWindow();
    if (!window) {
        state.SkipWithError("no OpenGL context (SDL_VIDEODRIVER=offscreen needs Mesa's EGL)");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    // Declared before the engine, so it is destroyed after it: the directory is removed only once
    // the engine and its systems, the settings store among them, are gone.
    const ScratchDir dir;
    // Handed to the scenes, so they outlive the engine.
    sounds::SoundLibrary library;
    const AutopilotRequest autopilot;
    Engine engine;
    // The systems of a windowed `--level N --autopilot` run, audio silent.
    engine.addSystem(std::make_unique<Platform>(engine, true));
    // A new database for each run keeps the player's own settings out of the measurement and
    // unchanged by it.
    engine.addSystem(std::make_unique<StoredSettings>(Prefs::open(dir.path() / "settings.db")));
    engine.addSystem(std::make_unique<Input>());
    engine.addSystem(std::make_unique<UiSystem>(engine)).setDrawWithoutRenderer(true);
    engine.addSystem(std::make_unique<MaterialRegistry>());
    PhysicsWorld::ensure(engine);
    scenes::registerGameScenes(engine, {&library, &autopilot});
    // These values are global and outlive the engine, so each run sets them itself instead of
    // inheriting the previous one's. They are set before loadScene, so the scene starts with them
    // in place.
    MenuStatics::LevelNo = level;
    GarageStatics::bikeIndex = 0;
    // Needs the StoredSettings system added above, and comes before the scene is loaded.
    keys::CheckPoint.set(storedSettings(engine), 0.0f);
    engine.addSystem(AudioSystem::create(AudioSystem::Mode::Silent));
    Renderer& renderer = engine.addSystem(std::make_unique<Renderer>(*window, kDefaultQualityLevel));
    engine.loadScene("Game");
    // The start countdown and the first seconds of the ride: the riding camera
    // is on and the bike is moving when the timing starts.
    for (int i = 0; i < 60 * 6 && !engine.quitRequested(); ++i) engine.frame(1.0f / 60.0f);
    renderer.waitForGpu();
    // If the game asked to quit during the warm-up, no frame is timed here and the run is reported
    // as an error.
    timeFrames(state, engine, renderer, 300);
    state.SetLabel(std::string(renderer.quality().name) + ", " + window->glRendererName());
    writeLastFrame(engine, renderer, "game_level" + std::to_string(level));
}
// Here the argument is the game level, not the quality, which stays at the default.
BENCHMARK(BM_GameRidingFrame)->Arg(0)->Arg(12)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Expands to main(), so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
