/*
 * Watches the tiles each frame until the puzzle is won, then records the first run as done and
 * schedules puzzle, which swaps the picture for the menu. youWin ends the checks and also stops
 * TouchRotate from taking taps.
 */
#include "game/puzzle/SceneControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/StoredSettings.h"
#include "game/ui/SceneLinks.h"
#include "game/state/Keys.h"

namespace {
constexpr const char* kOwner = "SceneControl";
}

SceneControl::SceneControl() { registerOperation("puzzle", [this] { puzzle(); }); }

// Exact comparison works because a resting tile gets its rotation from
// TouchRotate::quarterRotation, whose upright case is the exact identity.
bool SceneControl::upright(const sl::Transform& tile) { return tile.rotation().z == 0.0f; }

// The flag is static, so a win would otherwise carry over into the next start.
void SceneControl::start() { youWin = false; }

void SceneControl::update() {
    if (youWin) return;
    for (const sl::Transform* tile : pictures) {
        if (!tile) {
            sl::logWarn("{}: a tile of the puzzle is not set up in the scene; the puzzle cannot be won", kOwner);
            // Unlike a real win, this path leaves keys::Scene unwritten and hands over without
            // delay.
            youWin = true;  // said once; the player is not left in front of a puzzle that never ends
            puzzle();
            return;
        }
        if (!upright(*tile)) return;
    }
    youWin = true;
    keys::Scene.set(sl::storedSettings(engine()), 1.0f);
    setLinkActive(winText, true, kOwner, "winText");
    invoke("puzzle", kHandOverDelay);
}

void SceneControl::puzzle() {
    setLinkActive(winText, false, kOwner, "winText");
    setLinkActive(picture, false, kOwner, "picture");
    setLinkActive(BG, true, kOwner, "BG");
    setLinkActive(Menu, true, kOwner, "Menu");
}
