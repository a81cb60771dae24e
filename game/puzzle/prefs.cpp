/*
 * Tests one stored value against zero and hands the result to three show calls, inverted for
 * Scene, so Scene never shows beside BG and Menu.
 */
#include "game/puzzle/prefs.h"

#include "engine/prefs/StoredSettings.h"
#include "game/puzzle/PuzzleLinks.h"
#include "game/state/Keys.h"

namespace {
constexpr const char* kOwner = "prefs";
}

void prefs::start() {
    const bool firstRunDone = keys::Scene.get(sl::storedSettings(engine())) != 0.0f;
    puzzlelinks::show(Scene, !firstRunDone, kOwner, "Scene");
    puzzlelinks::show(BG, firstRunDone, kOwner, "BG");
    puzzlelinks::show(Menu, firstRunDone, kOwner, "Menu");
}
