// The first-run content's parts, built when the first-run content is first
// shown (a later start, with the first run done, never builds them).
#pragma once

#include "game/scenes/SceneServices.h"

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

namespace scenes {

// The picture puzzle under `parent`, hidden: a canvas over a 3D poster board
// whose six tiles are the canvas's own elements. `menuBackground` and
// `menuCanvas` are what its win gives the screen to. Returns the puzzle's root.
sl::GameObject& buildPuzzle(sl::Engine& engine, const Services& services, sl::GameObject& parent,
                            sl::GameObject* menuBackground, sl::GameObject* menuCanvas);
// Paints the poster onto the puzzle's tiles (slow: about a tenth of a second).
void paintPuzzlePoster(sl::Engine& engine, sl::GameObject& puzzle);

// The intro under `parent`, running from its first frame; its loading screen
// hands over to `next` (the puzzle).
sl::GameObject& buildIntro(sl::Engine& engine, sl::GameObject& parent, sl::GameObject& next);

}  // namespace scenes
