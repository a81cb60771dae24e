// The riding scene's best-run pieces, an addition of our own: the recorder on
// every bike, the ghost of the level's best run, and on the complete panel the
// best time and the replay of this run.
#pragma once

#include <vector>

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

namespace scenes {

struct GameHud;

void addBestRunPieces(sl::Engine& engine, const GameHud& hud, const std::vector<sl::GameObject*>& bikes,
                      sl::GameObject& finishCamera, int level);

}  // namespace scenes
