#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/AdManagerPlacement.h"
#include "game/scenes/EditorScene.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GarageScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SandboxScene.h"
#include "game/scenes/StartScene.h"
#include "game/scenes/TurnScreenCard.h"

namespace scenes {

void registerGameScenes(sl::Engine& engine) {
    engine.registerScene(scene::kMenu.name, scene::kMenu.buildIndex, buildMenuScene);
    engine.registerScene(scene::kGame.name, scene::kGame.buildIndex, buildGameScene);
    engine.registerScene(scene::kGarage.name, scene::kGarage.buildIndex, buildGarageScene);
    registerSandboxScene(engine);
    engine.registerScene(scene::kStart.name, scene::kStart.buildIndex, buildStartScene);
    engine.registerScene(scene::kEditor.name, scene::kEditor.buildIndex, buildEditorScene);
    AdManagerPlacement::ensure(engine);
    TurnScreenCard::ensure(engine);
}

// The menu with the first-run content beside it; see StartScene.h.
std::string_view defaultSceneName() { return scene::kStart.name; }

}  // namespace scenes
