#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/AdManagerPlacement.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GarageScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SandboxScene.h"
#include "game/scenes/StartScene.h"
#include "game/scenes/TurnScreenCard.h"

namespace scenes {

void registerGameScenes(sl::Engine& engine) {
    engine.registerScene("Menu", 0, buildMenuScene);
    engine.registerScene("Game", kGameSceneIndex, buildGameScene);
    engine.registerScene(kGarageSceneName, kGarageSceneIndex, buildGarageScene);
    registerSandboxScene(engine);
    engine.registerScene(kStartSceneName, kStartSceneIndex, buildStartScene);
    AdManagerPlacement::ensure(engine);
    TurnScreenCard::ensure(engine);
}

// The menu with the first-run content beside it; see StartScene.h.
const char* defaultSceneName() { return kStartSceneName; }

}  // namespace scenes
