// The scene "Menu": a level select over the canyon backdrop. Levels 0 and 10
// are always open; level n opens once "lvl" + n is stored. Picking a level
// starts a fresh ride of it (the stored checkpoint is cleared).
#pragma once

namespace sl {
class Engine;
}

namespace scenes {

void buildMenuScene(sl::Engine& engine);
// Stores a fresh start and loads the riding scene on `level`.
void startLevel(sl::Engine& engine, int level);

}  // namespace scenes
