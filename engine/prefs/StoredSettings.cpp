/*
 * Looks up the engine's settings store and its folder; asking for the store when none exists
 * registers a memory-only one, whereas asking for the folder registers nothing.
 */
#include "engine/prefs/StoredSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sl {

Prefs& storedSettings(Engine& engine) {
    if (auto* s = engine.findSystem<StoredSettings>()) return s->prefs();
    logDebug("no stored settings configured: using a memory-only store");
    return engine.addSystem(std::make_unique<StoredSettings>(Prefs::inMemory())).prefs();
}

std::filesystem::path storedSettingsFolder(Engine& engine) {
    if (auto* s = engine.findSystem<StoredSettings>()) return s->folder();
    return {};
}

}  // namespace sl
