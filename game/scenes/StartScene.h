// The scene the program opens: the main menu, built as the scene "Menu"
// builds it, with the first-run content beside it (the intro, then the
// picture puzzle) and the first-run switch `prefs`, which decides once at the
// scene's start which of the two shows. Every later way to the menu (home
// from a ride, back from the garage, `--scene Menu`) loads "Menu" itself.
#pragma once

namespace sl {
class Engine;
}

namespace scenes {

inline constexpr const char* kStartSceneName = "Start";
inline constexpr int kStartSceneIndex = 3;

void buildStartScene(sl::Engine& engine);

}  // namespace scenes
