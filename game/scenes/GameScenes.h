// Registers every scene of the game with the engine, by name and build index.
#pragma once

namespace sl {
class Engine;
}

namespace scenes {

inline constexpr int kGameSceneIndex = 2;

void registerGameScenes(sl::Engine& engine);

// The scene a plain start of the game opens.
const char* defaultSceneName();

}  // namespace scenes
