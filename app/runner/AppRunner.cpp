#include "app/runner/AppRunner.h"

#include "app/runner/Options.h"
#include "app/runner/ScriptDriver.h"
#include "app/runner/ScriptSteps.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/StoredSettings.h"
#include "game/scenes/GameScenes.h"
#include "game/state/Keys.h"

#include <cstdio>
#include <filesystem>

namespace sl::app {

namespace {

// Systems every run has, windowed or headless, in the order their hooks run.
void addCoreSystems(Engine& engine, const Options& options) {
    engine.addSystem(std::make_unique<Platform>(engine, !options.headless));
    const std::filesystem::path dataDir = options.dataDir.empty() ? defaultDataDirectory() : options.dataDir;
    engine.addSystem(std::make_unique<StoredSettings>(Prefs::open(dataDir / "settings.db")));
}

bool applySettings(Engine& engine, const Options& options) {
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
    return scenes::defaultSceneName();
}

int runHeadless(Engine& engine, const Options& options, ScriptDriver* script) {
    const int frames = options.frames.value_or(-1);
    for (int i = 0; frames < 0 || i < frames; ++i) {
        if (script && !script->beforeFrame(engine)) break;
        engine.frame(options.fixedFrameTime);
        if (engine.quitRequested()) break;
    }
    if (script && script->failed()) {
        std::fprintf(stderr, "script failed: %s\n", script->failure().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int runFromCommandLine(int argc, char** argv) {
    int exitCode = 0;
    const std::optional<Options> parsed = parseOptions(argc, argv, exitCode);
    if (!parsed) return exitCode;
    const Options& options = *parsed;
    setLogLevel(options.logLevel);

    Engine engine;
    if (options.seed) engine.random().seed(*options.seed);
    addCoreSystems(engine, options);
    if (!applySettings(engine, options)) return 2;

    std::optional<ScriptDriver> script;
    if (!options.script.empty()) {
        std::string error;
        script = ScriptDriver::load(options.script, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        registerScriptSteps(*script);
        if (!script->validate(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }

    scenes::registerGameScenes(engine);
    const std::string scene = firstScene(options);
    if (!engine.hasScene(scene)) {
        std::fprintf(stderr, "unknown scene '%s'\n", scene.c_str());
        return 2;
    }
    engine.loadScene(scene);
    return runHeadless(engine, options, script ? &*script : nullptr);
}

}  // namespace sl::app
