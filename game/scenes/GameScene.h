// The riding scene "Game" (build index 2): one level run. It holds every array
// the level controller works with, in their index meanings: start points and
// objects, countdown graphics, riders, cameras, colour effects, the twenty
// level entries, the four bikes, the two scenery sets and the three music
// tracks, plus the overlay and the panels.
#pragma once

#include "game/scenes/SceneServices.h"

namespace sl {
class Engine;
}

namespace scenes {

void buildGameScene(sl::Engine& engine, const Services& services);

}  // namespace scenes
