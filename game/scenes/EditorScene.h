// The scene "Editor": the player's own courses. A list of them ("MY COURSES",
// with NEW COURSE), and the editing view: the course side-on, the selected
// section marked, coins, checkpoints, the start and the finish on it, with the
// side panel of changes (game/editor/CourseEditor.h). RIDE saves the course
// and rides it in the scene "Game"; its Home and finish come back here.
#pragma once

#include "game/state/OwnCourseRide.h"
#include "game/state/SceneNames.h"

namespace sl {
class Engine;
}

namespace scenes {

inline constexpr int kEditorSceneIndex = scene::kEditor.buildIndex;

void buildEditorScene(sl::Engine& engine);

}  // namespace scenes
