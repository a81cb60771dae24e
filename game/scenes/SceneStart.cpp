/*
 * Turns the stored quality setting into a renderer level and hands it to the renderer; an engine
 * without a renderer returns before the settings are read.
 */
#include "game/scenes/SceneStart.h"

#include "engine/core/Engine.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "game/state/Keys.h"

namespace scenes {

void applyStoredQuality(sl::Engine& engine) {
    auto* renderer = engine.findSystem<sl::Renderer>();
    if (!renderer) return;  // headless: nothing is drawn
    const float stored = keys::quality.get(sl::storedSettings(engine));
    renderer->setQuality(sl::qualityForStoredValue(stored).level);
}

}  // namespace scenes
