/*
 * Tests the puzzle's tiles each frame until youWin is set, then hands the screen to the menu
 * through puzzle(). Setting youWin ends the tests, so the win steps run once.
 */
#include "game/puzzle/SceneControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/StoredSettings.h"
#include "game/puzzle/PuzzleLinks.h"
#include "game/state/Keys.h"

namespace {
constexpr const char* kOwner = "SceneControl";
}

SceneControl::SceneControl() { registerOperation("puzzle", [this] { puzzle(); }); }

// A tile at rest upright gets the written-out identity from TouchRotate, whose z is exactly 0, so
// no tolerance is needed; one, two and three quarter turns leave z near -0.707, -1 and 0.707.
bool SceneControl::upright(const sl::Transform& tile) { return tile.rotation().z == 0.0f; }

void SceneControl::start() { youWin = false; }

void SceneControl::update() {
    if (youWin) return;
    for (const sl::Transform* tile : pictures) {
        if (!tile) {
            sl::logWarn("{}: a tile of the puzzle is not set up in the scene; the puzzle cannot be won", kOwner);
            youWin = true;  // said once; the player is not left in front of a puzzle that never ends
            puzzle();
            return;
        }
        if (!upright(*tile)) return;
    }
    youWin = true;
    keys::Scene.set(sl::storedSettings(engine()), 1.0f);
    puzzlelinks::show(winText, true, kOwner, "winText");
    invoke("puzzle", kHandOverDelay);
}

void SceneControl::puzzle() {
    puzzlelinks::show(winText, false, kOwner, "winText");
    puzzlelinks::show(picture, false, kOwner, "picture");
    puzzlelinks::show(BG, true, kOwner, "BG");
    puzzlelinks::show(Menu, true, kOwner, "Menu");
}
