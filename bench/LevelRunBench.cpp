// A level as the autopilot rides it, headless and drawn.
//  - BM_LevelRun/N: level N from building the engine to the autopilot's result
//    line, headless with fixed 1/60 s frames and the systems a headless run of
//    the program has (no window, no sound). Reports the simulated seconds per
//    wall second, game logic, physics and scene load included (the goal is 500
//    or more), and whether the ride finished.
//  - BM_RidingSceneFrame/N: the riding scene of level N drawn at 1280 x 720
//    into an offscreen window (SDL_VIDEODRIVER=offscreen) at the default
//    quality while the autopilot rides; after the start countdown, the median
//    and 95th percentile of 200 frames, each timed to the GPU's end.
// Both run in a fresh data directory, so stored settings play no part.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#include "game/content/sounds/SoundLibrary.h"
#include "game/riding/Autopilot.h"
#include "game/scenes/GameScenes.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 200;  // past the autopilot's own time limit

// A data directory of the benchmark's own, removed at the end.
class ScratchDir {
public:
    ScratchDir()
        : path_(std::filesystem::temp_directory_path() / ("stuntline-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// What the ride's scenes are handed, kept for longer than its engine.
struct RideServices {
    std::unique_ptr<sounds::SoundLibrary> sounds;
    AutopilotRequest autopilot;
};

// The riding scene of `level` with an autopilot, as the program assembles it
// for `--level N --autopilot` (drawn: a window's run, with its sounds).
void loadRide(sl::Engine& engine, RideServices& services, const std::filesystem::path& dataDir, int level, bool drawn,
              std::string& result) {
    engine.addSystem(std::make_unique<sl::Platform>(engine, drawn));
    engine.addSystem(std::make_unique<sl::StoredSettings>(sl::Prefs::open(dataDir / "settings.db")));
    engine.addSystem(std::make_unique<sl::Input>());
    engine.addSystem(std::make_unique<sl::UiSystem>(engine)).setDrawWithoutRenderer(drawn);
    engine.addSystem(std::make_unique<sl::MaterialRegistry>());
    if (drawn) services.sounds = std::make_unique<sounds::SoundLibrary>();
    services.autopilot.report = [&result](const std::string& line) { result = line; };
    sl::PhysicsWorld::ensure(engine);
    scenes::registerGameScenes(engine, {services.sounds.get(), &services.autopilot});
    MenuStatics::LevelNo = level;
    GarageStatics::bikeIndex = 0;
    keys::CheckPoint.set(sl::storedSettings(engine), 0.0f);
    engine.addSystem(sl::AudioSystem::create(sl::AudioSystem::Mode::Silent));
}

bool finishedClean(const std::string& result) { return result.find("finished=1 crashed=0") != std::string::npos; }

void BM_LevelRun(benchmark::State& state) {
    sl::setLogLevel("warn");
    const int level = static_cast<int>(state.range(0));
    const ScratchDir dir;
    double simulated = 0.0;
    double wall = 0.0;
    std::string result;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        {
            RideServices services;
            sl::Engine engine;
            loadRide(engine, services, dir.path(), level, false, result);
            engine.loadScene("Game");
            while (!engine.quitRequested() && frames < kMaxFrames) {
                engine.frame(kFrame);
                ++frames;
            }
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += frames * static_cast<double>(kFrame);
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = simulated / wall;
    state.counters["finished"] = finishedClean(result) ? 1 : 0;
    state.SetLabel(result);
}
BENCHMARK(BM_LevelRun)->DenseRange(0, 19)->Iterations(2)->Unit(benchmark::kMillisecond);

sl::Window* benchWindow() {
    // The window outlives every engine and its renderer's GL objects.
    static std::unique_ptr<sl::Window> window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        sl::WindowOptions options;
        options.width = 1280;
        options.height = 720;
        options.hidden = true;
        options.vsync = false;
        return sl::Window::create(options);
    }();
    return window.get();
}

void BM_RidingSceneFrame(benchmark::State& state) {
    sl::setLogLevel("warn");
    sl::Window* window = benchWindow();
    if (!window) {
        state.SkipWithError("no OpenGL context (SDL_VIDEODRIVER=offscreen needs Mesa's EGL)");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    const ScratchDir dir;
    std::string result;
    RideServices services;
    sl::Engine engine;
    loadRide(engine, services, dir.path(), level, true, result);
    sl::Renderer& renderer = engine.addSystem(std::make_unique<sl::Renderer>(*window, sl::kDefaultQualityLevel));
    renderer.setPresent(false);
    engine.loadScene("Game");
    // The start countdown and the first seconds of the ride: the riding camera
    // is on and the bike is moving when the timing starts.
    constexpr int kWarmUpFrames = 60 * 7;
    for (int i = 0; i < kWarmUpFrames && !engine.quitRequested(); ++i) engine.frame(kFrame);
    renderer.waitForGpu();

    constexpr int kTimedFrames = 200;
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < kTimedFrames && !engine.quitRequested(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            engine.frame(kFrame);
            renderer.waitForGpu();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    if (ms.empty()) {
        state.SkipWithError("the ride ended before any frame was timed");
        return;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["draws"] = renderer.stats().drawCalls;
    state.counters["render_w"] = renderer.stats().renderWidth;
    state.SetLabel(std::string(renderer.quality().name) + ", " + window->glRendererName());
}
// A canyon level and a yard level.
BENCHMARK(BM_RidingSceneFrame)->Arg(3)->Arg(13)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
