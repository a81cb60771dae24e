#include "app/runner/CoreSystems.h"

#include "app/runner/Options.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/ui/UiSystem.h"
#include "game/content/sounds/SoundLibrary.h"
#include "game/ghost/GhostFile.h"
#include "game/state/Keys.h"

#include <filesystem>

namespace sl::app {

std::filesystem::path dataDirectory(const Options& options) {
    return options.dataDir.empty() ? defaultDataDirectory() : std::filesystem::path(options.dataDir);
}

// Systems every run has, windowed or headless, in the order their hooks run.
void addCoreSystems(Engine& engine, const Options& options) {
    engine.addSystem(std::make_unique<Platform>(engine, !options.headless));
    const std::filesystem::path dataDir = dataDirectory(options);
    Prefs& prefs = engine.addSystem(std::make_unique<StoredSettings>(Prefs::open(dataDir / "settings.db"), dataDir)).prefs();
    // A best time stored just before the program stopped gets its ghost.
    ghostfile::settleLeftovers(dataDir, [&prefs](int level) { return keys::best(level).get(prefs); });
    engine.addSystem(std::make_unique<Input>());
    // The interface routes pointers after Input has read them, and fills the
    // overlay before the renderer (added later) draws it.
    engine.addSystem(std::make_unique<UiSystem>(engine)).setDrawWithoutRenderer(!options.headless);
    engine.addSystem(std::make_unique<MaterialRegistry>());
    PhysicsWorld::ensure(engine);
}

std::unique_ptr<sounds::SoundLibrary> makeSoundLibrary(const Options& options) {
    // Headless runs hear nothing, so they skip synthesising the sounds and music
    // (most of a headless level run's start-up); scenes handed no library are silent.
    // With --data-dir the cache lives inside that folder too, so such a run
    // writes nowhere else.
    if (options.headless) return nullptr;
    return std::make_unique<sounds::SoundLibrary>(options.dataDir.empty() ? sounds::defaultSoundCacheDirectory()
                                                                          : dataDirectory(options) / "cache" / "audio");
}

}  // namespace sl::app
