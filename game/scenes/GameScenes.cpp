#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/prefs/StoredSettings.h"
#include "game/editor/CourseDropImport.h"
#include "game/editor/CourseStore.h"
#include "game/scenes/AdManagerPlacement.h"
#include "game/scenes/EditorScene.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GarageScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SandboxScene.h"
#include "game/scenes/StartScene.h"
#include "game/scenes/TurnScreenCard.h"

#include <memory>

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
    if (!engine.findSystem<CourseDropImport>()) {
        engine.addSystem(std::make_unique<CourseDropImport>(courses::folderIn(sl::storedSettingsFolder(engine))));
    }
}

// The menu with the first-run content beside it; see StartScene.h.
std::string_view defaultSceneName() { return scene::kStart.name; }

}  // namespace scenes
