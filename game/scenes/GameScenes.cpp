#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"

namespace scenes {

void registerGameScenes(sl::Engine& engine) {
    engine.registerScene("Empty", 99, [](sl::Engine&) {});
}

const char* defaultSceneName() { return "Empty"; }

}  // namespace scenes
