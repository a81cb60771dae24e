#include "app/runner/AppRunner.h"

#include "app/runner/BenchMode.h"
#include "app/runner/ChildProcess.h"
#include "app/runner/CoreSystems.h"
#include "app/runner/FrameRate.h"
#include "app/runner/HeapTrim.h"
#include "app/runner/InjectedClock.h"
#include "app/runner/RememberedWindow.h"
#include "app/runner/Options.h"
#include "app/runner/ScriptDriver.h"
#include "app/runner/ScriptSteps.h"
#include "app/runner/UnsavedProgressNotice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/FramePacer.h"
#include "engine/render/NothingDrawn.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/StoredSettings.h"
#include "game/content/IconArt.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/DateTimeExtension.h"
#include "game/content/sounds/SoundLibrary.h"
#include "game/editor/CourseImport.h"
#include "game/editor/CourseStore.h"
#include "game/riding/Autopilot.h"
#include "game/scenes/GameScenes.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"
#include "game/state/OwnCourseRide.h"
#include "game/state/SceneNames.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace sl::app {

namespace {

constexpr int kWindowIconSize = 64;  // pixels; window systems scale it for their bars

// Audio: the real device when windowed, no OpenAL at all when headless. The
// mode is chosen before any other OpenAL call, as the library requires.
void addAudio(Engine& engine, const Options& options) {
    const bool silent = options.headless || !options.screenshot.empty();
    engine.addSystem(AudioSystem::create(silent ? AudioSystem::Mode::Silent : AudioSystem::Mode::Device));
}

bool applySettings(Engine& engine, const Options& options) {
    // Every --set of the command line is one commit.
    const Prefs::Batch together = storedSettings(engine).batch();
    for (const std::string& assignment : options.settings) {
        const size_t eq = assignment.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::fprintf(stderr, "--set %s: expected KEY=VALUE\n", assignment.c_str());
            return false;
        }
        std::string error;
        if (!keys::setFromText(storedSettings(engine), assignment.substr(0, eq), assignment.substr(eq + 1), &error)) {
            std::fprintf(stderr, "--set %s: %s\n", assignment.c_str(), error.c_str());
            return false;
        }
    }
    return true;
}

std::string firstScene(const Options& options) {
    if (!options.scene.empty()) return options.scene;
    if (options.level || !options.course.empty()) return std::string(scene::kGame.name);
    if (!options.importCourse.empty()) return std::string(scene::kEditor.name);
    return std::string(scenes::defaultSceneName());
}

int scriptStatus(const ScriptDriver* script) {
    if (!script || !script->failed()) return 0;
    std::fprintf(stderr, "script failed: %s\n", script->failure().c_str());
    return kScriptFailed;
}

// Runs frames until the script has ended (when `stopWithScript`), the program
// asks to quit, or `frames` have run; then tells the script the program stopped
// and returns `finish`'s status (by default the script's). The frames own what
// they count: in the browser they run after this has returned to the page, so
// the run ends in `finish` there, and nothing after the call runs.
template <class FrameTime>
int runFrames(Engine& engine, std::optional<int> frames, ScriptDriver* script, bool stopWithScript, FramePace pace,
              FrameTime frameTime, std::function<int()> finish = {}) {
    auto status = std::make_shared<int>(0);
    runFrameLoop(
        [&engine, frames, script, stopWithScript, frameTime, done = 0]() mutable {
            if (frames && done >= *frames) return false;
            ++done;
            if (script && !script->beforeFrame(engine) && stopWithScript) return false;
            engine.frame(frameTime());
            return !engine.quitRequested();
        },
        [script, finish = std::move(finish), status] {
            if (script) script->programEnded();
            *status = finish ? finish() : scriptStatus(script);
#ifdef __EMSCRIPTEN__
            std::printf("Page: the game stopped with status %d\n", *status);
#endif
        },
        pace);
    return *status;
}


int runHeadless(Engine& engine, const Options& options, ScriptDriver* script) {
    return runFrames(engine, options.frames, script, true, FramePace::Unpaced, [&] { return options.fixedFrameTime; });
}

// Paced to the display's rate (or a few frames a second while unseen or
// paused), sleeping between frames. Real frame time, clamped so a stall (a
// breakpoint, a dragged window) does not turn into a burst of physics steps.
int runWindowed(Engine& engine, const Window& window, const Options& options, ScriptDriver* script) {
    // A parent measuring start-up hears once the first frame is done.
    auto readyFd = std::make_shared<int>(options.readyFd.value_or(-1));
    auto ready = [readyFd] {
        if (*readyFd >= 0) signalReady(std::exchange(*readyFd, -1));
    };
    const int status = runFrames(engine, options.frames, script, true, FramePace::Display,
                                 [&engine, &window, ready, pacer = FramePacer(),
                                  rate = FrameRate(displayFramesPerSecond(window.refreshRate())),
                                  framesDone = 0]() mutable {
                                     if (framesDone++ == 1) ready();
                                     return std::clamp(
                                         static_cast<float>(pacer.waitForNextFrame(rate.next(engine, window))),
                                         0.0005f, 0.1f);
                                 });
    ready();
    return status;
}

// Renders --frames frames (default 60) with the fixed frame time and writes the
// last; in the browser too, there as fast as the page runs them, so a page
// and the desktop show the same frame.
int runScreenshot(Engine& engine, Renderer& renderer, const Options& options, ScriptDriver* script) {
    return runFrames(engine, std::max(1, options.frames.value_or(60)), script, false, FramePace::Unpaced,
                     [&options] { return options.fixedFrameTime; },
                     [&renderer, &options, script] {
                         if (!renderer.writePng(options.screenshot)) {
                             std::fprintf(stderr, "could not write screenshot %s\n", options.screenshot.c_str());
                             return kScriptFailed;
                         }
                         std::printf("screenshot: %s\n", options.screenshot.c_str());
                         return scriptStatus(script);
                     });
}

// The status a finished run ends with: `status`, unless progress is not
// reaching the disk. The store retries held changes on a timer, so it gets a
// moment to land them before the run is called unsaved.
int withProgressSaved(Engine& engine, int status) {
    Prefs& prefs = storedSettings(engine);
    for (int i = 0; i < 24 && !prefs.isPersistent(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (prefs.isPersistent()) return status;
    std::fprintf(stderr, "Progress was not saved: %s\n", whyNotWritable(storedSettingsFolder(engine)).c_str());
    return status == 0 ? kProgressNotSaved : status;
}

// What a run holds until it ends, in the order it is made (the window outlives
// the engine, whose renderer frees GL objects in its context). It lives on the
// heap: in the browser the frames run after runFromCommandLine() has left, and
// the page keeps it for as long as it shows the game.
struct RunState {
    std::optional<Options> parsed;
    std::optional<DataFolderLock> folderLock;
    std::unique_ptr<Window> window;
    // Handed to the scenes, so they outlive the engine that builds them.
    std::unique_ptr<sounds::SoundLibrary> sounds;
    std::optional<AutopilotRequest> autopilot;
    std::optional<Engine> engine;
    std::optional<ScriptDriver> script;
};

}  // namespace

int runFromCommandLine(int argc, char** argv) {
    int exitCode = 0;
    const auto state = std::make_unique<RunState>();
    state->parsed = parseOptions(argc, argv, exitCode);
    if (!state->parsed) return exitCode;
    const Options& options = *state->parsed;
    setLogLevel(options.logLevel);
    if (options.bench) return runBench(options);

    // Held until the program ends: a second copy on this folder is refused
    // rather than left to write over this one's progress.
    const std::filesystem::path dataDir = dataDirectory(options);
    const DataFolderLock& folderLock = state->folderLock.emplace(DataFolderLock::take(dataDir));
    if (folderLock.inUse()) {
        const std::string who = folderLock.holder() > 0 ? "(process " + std::to_string(folderLock.holder()) + ") " : "";
        std::fprintf(stderr,
                     "another copy of the game %sis using the data folder %s; close it first, or start this one "
                     "with another --data-dir\n",
                     who.c_str(), dataDir.c_str());
        return kDataFolderInUse;
    }

    std::unique_ptr<Window>& window = state->window;
    Engine& engine = state->engine.emplace();
    if (options.seed) engine.random().seed(*options.seed);
    addCoreSystems(engine, options);
    engine.addSystem(std::make_unique<UnsavedProgressNotice>(storedSettingsFolder(engine)));
    if (!options.clock.empty()) setClockAt(engine, *DateTimeExtension::fromText(options.clock));
    if (!applySettings(engine, options)) return kBadCommandLine;

    std::optional<ScriptDriver>& script = state->script;
    if (!options.script.empty()) {
        std::string error;
        script = ScriptDriver::load(options.script, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kBadCommandLine;
        }
        registerScriptSteps(*script);
        if (!script->validate(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kBadCommandLine;
        }
    }

    if (options.autopilot) {
        // A script goes on past the result line: it may check the panels behind it.
        AutopilotRequest& request = state->autopilot.emplace();
        request.quitWhenDone = !script;
        request.progress = options.progress;
    }
    state->sounds = makeSoundLibrary(options);
    scenes::registerGameScenes(engine, {state->sounds.get(), state->autopilot ? &*state->autopilot : nullptr});
    if (options.level) {
        // A ride started from the command line is a fresh start, as from the menu.
        MenuStatics::LevelNo = *options.level;
        GarageStatics::bikeIndex = options.bike.value_or(0);
        keys::CheckPoint.set(storedSettings(engine), 0.0f);
    }
    if (!options.course.empty()) {
        // An own course rides as from the editor, whose Home it comes back to.
        OwnCourseRide::file = std::filesystem::absolute(options.course);
        GarageStatics::bikeIndex = options.bike.value_or(0);
        keys::CheckPoint.set(storedSettings(engine), 0.0f);
    }
    if (!options.importCourse.empty()) {
        // Read now, so the editor opens on what came of it (taken in, refused, or a name to settle).
        courses::offerImport(options.importCourse, courses::folderIn(storedSettingsFolder(engine)));
    }
    const std::string scene = firstScene(options);
    if (!engine.hasScene(scene)) {
        std::fprintf(stderr, "--scene: unknown scene '%s'\n", scene.c_str());
        return kBadCommandLine;
    }
    ScriptDriver* steps = script ? &*script : nullptr;
    if (options.headless) {
        engine.addSystem(std::make_unique<NothingDrawn>());
        // No window, but the interface is laid out for one of --width x --height.
        const Vec2 screen(static_cast<float>(options.width.value_or(1280)),
                          static_cast<float>(options.height.value_or(720)));
        if (auto* input = engine.findSystem<Input>()) input->setScreenSize(screen);
        if (auto* ui = engine.findSystem<UiSystem>()) ui->setScreenSize(screen);
        addAudio(engine, options);
        engine.loadScene(scene);
        engine.applyPendingSceneLoad();  // a script's first steps see the scene
        return withProgressSaved(engine, runHeadless(engine, options, steps));
    }

    WindowOptions windowOptions = rememberedWindowOptions(options, storedSettings(engine));
    windowOptions.hidden = !options.screenshot.empty();
    windowOptions.vsync = options.screenshot.empty();
    std::string noWindow;
    window = Window::create(windowOptions, &noWindow);
    if (!window) {
        std::fprintf(stderr, "%s\n", noWindow.c_str());
        return kNoWindow;
    }
    // The desktop shows the game's own icon for its window (not for a hidden one).
    if (!windowOptions.hidden) window->setIcon(*rasterIcon(makeGameIconArt(engine), kWindowIconSize));
    addAudio(engine, options);
    const int quality = qualityForStoredValue(keys::quality.get(storedSettings(engine))).level;
    Renderer& renderer = engine.addSystem(std::make_unique<Renderer>(*window, quality));
    engine.addSystem(std::make_unique<HeapTrim>());
    // Scripts may take screenshots of any frame.
    renderer.setKeepFrames(!options.screenshot.empty() || steps);
    engine.loadScene(scene);
    engine.applyPendingSceneLoad();  // a script's first steps see the scene
    int status = 0;
    if (options.screenshot.empty()) {
        status = runWindowed(engine, *window, options, steps);
        rememberWindow(storedSettings(engine), *window);
    } else {
        status = runScreenshot(engine, renderer, options, steps);
    }
    return withProgressSaved(engine, status);
}

}  // namespace sl::app
