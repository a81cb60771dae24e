#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/AdManagerPlacement.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GarageScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SandboxScene.h"

namespace scenes {

void registerGameScenes(sl::Engine& engine) {
    engine.registerScene("Menu", 0, buildMenuScene);
    engine.registerScene("Game", kGameSceneIndex, buildGameScene);
    engine.registerScene(kGarageSceneName, kGarageSceneIndex, buildGarageScene);
    registerSandboxScene(engine);
    AdManagerPlacement::ensure(engine);
}

const char* defaultSceneName() { return "Menu"; }

}  // namespace scenes
