// The scene "Menu" (build index 0): the main menu over the canyon backdrop
// with its theme playing. `Menu` routes every button; the panels come from
// game/scenes/MenuPanels. The stored volumes reach the menu's own sources at
// start (AudioSystemSet), and escape or the gamepad's B backs out (MenuBackKey).
#pragma once

#include "game/scenes/SceneServices.h"

namespace sl {
class Engine;
}

namespace scenes {

void buildMenuScene(sl::Engine& engine, const Services& services);

}  // namespace scenes
