/*
 * Plays scenes one after another in a real window and measures each. benchScenes() builds the
 * window, engine and systems once, then hands each scene name to a SceneRunner, which loads the
 * scene, runs its frames and adds times, hitches and riding memory to the SceneBench that
 * benchScenes() returns. Since all scenes share one engine, order matters: caches, heap and stored
 * settings carry over from one scene to the next. An unknown scene name ends the run with ok
 * false, keeping what was measured before it.
 */
#include "app/runner/BenchScenes.h"

#include "app/runner/ChildProcess.h"
#include "app/runner/CoreSystems.h"
#include "app/runner/HeapTrim.h"
#include "app/runner/Options.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/content/sounds/SoundLibrary.h"
#include "game/riding/Autopilot.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GarageScene.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"
#include "game/state/SceneNames.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <malloc.h>
#include <sys/resource.h>

namespace sl::app {

namespace {

using Clock = std::chrono::steady_clock;
// Each frame advances the game by this much however long it took to draw, so 1200 frames are 20
// seconds of riding on a slow machine too.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Heap growth within one frame that counts as a large allocation.
constexpr double kLargeAllocationMb = 8.0;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Bytes in use, not bytes reserved. The allocator counts blocks it maps directly apart from the
// rest, in hblkhd, so leaving that out would miss the largest allocations.
double heapMb() {
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
    const struct mallinfo info = mallinfo();  // the browser build's allocator has only this form
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#endif
}

// Counts scene loads, so a slow frame can tell it built a scene.
struct LoadCounter : System {
    int loads = 0;
    // Only changes in the count are read, so it doesn't matter where it stands when a scene
    // starts.
    void sceneUnloaded(Engine&) override { ++loads; }
};

// User and system time of the whole process (the renderer's threads too).
double processCpuMs() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

bool isRiding(const std::string& scene) { return scene.rfind("level", 0) == 0; }

// Starts building `scene` now (outside any frame).
bool loadBenchScene(Engine& engine, const std::string& scene) {
    if (scene == "menu") return engine.loadScene(scenes::defaultSceneName());
    if (scene == "garage") return engine.loadScene(scenes::kGarageSceneName);
    if (!isRiding(scene)) return false;
    const int level = std::atoi(scene.c_str() + 5);
    // atoi gives 0 for text that is no number, so the name is rebuilt and compared: "levelx" would
    // become "level0" and is refused, as is "level07", which would become "level7".
    if (level < 0 || level > 19 || scene != "level" + std::to_string(level)) return false;
    // Set before the load, so a level starts with the same bike and no checkpoint whatever ran
    // before it.
    MenuStatics::LevelNo = level;
    GarageStatics::bikeIndex = 0;
    keys::CheckPoint.set(storedSettings(engine), 0.0f);
    return engine.loadScene(scene::kGame.name);
}

class SceneRunner {
public:
    SceneRunner(Engine& engine, Renderer& renderer, LoadCounter& loads, SceneBench& out)
        : engine_(engine), renderer_(renderer), loads_(loads), out_(out) {}

    bool run(const std::string& scene, int frames) {
        SceneTimes times;
        times.scene = scene;
        const auto start = Clock::now();
        if (!loadBenchScene(engine_, scene)) {
            logError("--bench: unknown scene '{}' (menu, garage, level0 .. level19)", scene);
            return false;
        }
        // Built here, so the frames timed are the scene's own.
        engine_.applyPendingSceneLoad();
        times.loadMs = msSince(start);
        // Taken after the build above, so only a reload during the frames counts as a later load.
        const int loadsAtStart = loads_.loads;
        int lastLoad = 0;
        double cpuAtStart = 0.0;
        // The index covers the warm-up too. Warm-up frames stay out of frameMs, but can still be a
        // hitch or the longest frame. A quit request leaves fewer frames, which is not an error.
        for (int i = 0; i < kWarmUpFrames + frames && !engine_.quitRequested(); ++i) {
            if (i == kWarmUpFrames) cpuAtStart = processCpuMs();
            const int loadsBefore = loads_.loads;
            const double heapBefore = heapMb();
            const auto frameStart = Clock::now();
            engine_.frame(kFrameSeconds);
            // Inside the timed span, so the frame is charged for its drawing and not just for
            // issuing it.
            renderer_.waitForGpu();
            const double ms = msSince(frameStart);
            if (loads_.loads != loadsBefore) lastLoad = i;
            if (ms > kHitchMs) {
                out_.hitches.push_back({scene, i, ms, cause(i, loads_.loads != loadsBefore, lastLoad,
                                                            loads_.loads != loadsAtStart, heapMb() - heapBefore)});
            }
            if (i >= kWarmUpFrames) times.frameMs.push_back(ms);
            if (ms > times.maxFrameMs) {
                times.maxFrameMs = ms;
                times.maxFrame = i;
            }
            if (isRiding(scene) && i % 10 == 0) out_.rssRidingMb = std::max(out_.rssRidingMb, residentMegabytes());
        }
        if (!times.frameMs.empty()) {
            // CPU time of all threads, so this can exceed the frame time: two threads busy through
            // a 10 ms frame make 20 ms.
            times.coreMsPerFrame = (processCpuMs() - cpuAtStart) / static_cast<double>(times.frameMs.size());
        }
        out_.scenes.push_back(std::move(times));
        return true;
    }

private:
    // The first match wins, so a frame that loads a scene is not blamed on the memory the load
    // took. After a reload at frame 100, frames 101 and 102 are first draws, and 103 no longer is.
    static std::string cause(int frame, bool loadedNow, int lastLoad, bool loadedSince, double heapGrowthMb) {
        if (loadedNow) return "scene load";
        if (heapGrowthMb > kLargeAllocationMb) return "large allocation";
        // The first draws of a scene upload its meshes and textures, and the
        // driver builds shader variants for states it has not seen.
        if (frame < 3 || (loadedSince && frame - lastLoad < 3)) return "first draws after a scene load";
        return "unattributed";
    }

    Engine& engine_;
    Renderer& renderer_;
    LoadCounter& loads_;
    SceneBench& out_;
};

}  // namespace

// Nearest rank, with no averaging: the median of five values is the third (2.5 rounded up), of
// four the second. The clamp keeps a fraction of 0 on the smallest value.
double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

SceneBench benchScenes(const Options& options, const std::vector<std::string>& sceneNames, int frames, bool tour) {
    SceneBench out;
    WindowOptions windowOptions;
    windowOptions.width = options.width.value_or(windowOptions.width);
    windowOptions.height = options.height.value_or(windowOptions.height);
    windowOptions.vsync = false;  // the drawing's own cost, not the display's rate
    // The window outlives the engine, whose renderer frees GL objects in its context.
    std::unique_ptr<Window> window = Window::create(windowOptions);
    if (!window) return out;
    // Handed to the scenes, so they outlive the engine.
    const std::unique_ptr<sounds::SoundLibrary> library = makeSoundLibrary(options);
    AutopilotRequest autopilot;
    // A quit request would cut short the frame loop in run().
    autopilot.quitWhenDone = false;
    autopilot.report = [](const std::string&) {};
    Engine engine;
    if (options.seed) engine.random().seed(*options.seed);
    addCoreSystems(engine, options);
    LoadCounter& loads = engine.addSystem(std::make_unique<LoadCounter>());
    scenes::registerGameScenes(engine, {library.get(), &autopilot});
    engine.addSystem(AudioSystem::create(AudioSystem::Mode::Device));
    const int quality = qualityForStoredValue(keys::quality.get(storedSettings(engine))).level;
    Renderer& renderer = engine.addSystem(std::make_unique<Renderer>(*window, quality));
    // Otherwise a still menu could skip its drawing and look faster than it is.
    renderer.setSkipUnchangedFrames(false);
    engine.addSystem(std::make_unique<HeapTrim>());
    // A returning player's menu, not the first-run intro a fresh data folder would show.
    keys::Scene.set(storedSettings(engine), 1.0f);
    out.ok = true;

    SceneRunner runner(engine, renderer, loads, out);
    for (const std::string& scene : sceneNames) {
        if (!runner.run(scene, frames)) {
            out.ok = false;
            return out;
        }
        // Keeps the first menu reading, should the menu be listed twice.
        if (scene == "menu" && out.rssMenuMb == 0.0) out.rssMenuMb = residentMegabytes();
    }
    if (tour) {
        // Its times are dropped below, but any hitches it has stay in the list.
        runner.run("menu", kWarmUpFrames);
        out.rssMenuAfterRideMb = residentMegabytes();
        out.scenes.pop_back();  // the way back is for memory only
    }
    return out;
}

}  // namespace sl::app
