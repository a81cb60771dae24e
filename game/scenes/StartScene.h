// The scene the program opens: the main menu, built as the scene "Menu"
// builds it, with the first-run content beside it (the intro, then the
// picture puzzle) and the first-run switch `prefs`, which decides once at the
// scene's start which of the two shows. Every later way to the menu (home
// from a ride, back from the garage, `--scene Menu`) loads "Menu" itself.
#pragma once

#include "game/scenes/SceneServices.h"
#include "game/state/SceneNames.h"

#include <string_view>

namespace sl {
class Engine;
}

namespace scenes {

inline constexpr std::string_view kStartSceneName = scene::kStart.name;
inline constexpr int kStartSceneIndex = scene::kStart.buildIndex;

void buildStartScene(sl::Engine& engine, const Services& services);

}  // namespace scenes
