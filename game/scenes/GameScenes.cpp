/*
 * Hands the engine a builder for each scene under the name and build index of its scene constant,
 * then sets up the pieces that are not scenes. No builder is called directly here: the engine gets
 * callables that hold their own copy of the services, so the caller's object may go away. The
 * course import is added as an engine system, and a second call finds it there and adds no other.
 */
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

void registerGameScenes(sl::Engine& engine, const Services& services) {
    // Each builder keeps its own copy of what was handed in.
    auto with = [services](void (*build)(sl::Engine&, const Services&)) {
        return [services, build](sl::Engine& e) { build(e, services); };
    };
    engine.registerScene(scene::kMenu.name, scene::kMenu.buildIndex, with(buildMenuScene));
    engine.registerScene(scene::kGame.name, scene::kGame.buildIndex, with(buildGameScene));
    // A function pointer carries no default arguments, so `with` cannot take this three-parameter
    // builder; the lambda calls it with the default shop rows.
    engine.registerScene(scene::kGarage.name, scene::kGarage.buildIndex,
                         [services](sl::Engine& e) { buildGarageScene(e, services); });
    registerSandboxScene(engine, services);
    engine.registerScene(scene::kStart.name, scene::kStart.buildIndex, with(buildStartScene));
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
