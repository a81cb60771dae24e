// Registers every scene of the game with the engine, by name and build index.
#pragma once

#include "game/scenes/SceneServices.h"
#include "game/state/SceneNames.h"

#include <string_view>

namespace sl {
class Engine;
}

namespace scenes {

inline constexpr int kGameSceneIndex = scene::kGame.buildIndex;

// The builders are handed `services` (none: silent scenes ridden by the player).
void registerGameScenes(sl::Engine& engine, const Services& services = {});

// The scene a plain start of the game opens.
std::string_view defaultSceneName();

}  // namespace scenes
