#include "game/editor/CourseDropImport.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/editor/CourseImport.h"
#include "game/state/SceneNames.h"

void CourseDropImport::endFrame(sl::Engine& engine) {
    const sl::Input* input = engine.findSystem<sl::Input>();
    if (!input || input->droppedFiles().empty() || engine.activeSceneName() == scene::kEditor.name) return;
    // Several files at once: the last is the one shown; each is read in turn.
    for (const std::string& file : input->droppedFiles()) courses::offerImport(file, folder_);
    // A ride under way goes on: MY COURSES shows the import when it next opens.
    if (engine.activeSceneName() != scene::kGame.name) engine.loadScene(scene::kEditor.name);
}
