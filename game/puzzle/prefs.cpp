/*
 * Turns one stored number into opposite active states for the first-run object and the menu's
 * pair.
 */
#include "game/puzzle/prefs.h"

#include "engine/prefs/StoredSettings.h"
#include "game/ui/SceneLinks.h"
#include "game/state/Keys.h"

namespace {
constexpr const char* kOwner = "prefs";
}

void prefs::start() {
    // Any nonzero value, even -1, counts as done.
    const bool firstRunDone = keys::Scene.get(sl::storedSettings(engine())) != 0.0f;
    setLinkActive(Scene, !firstRunDone, kOwner, "Scene");
    setLinkActive(BG, firstRunDone, kOwner, "BG");
    setLinkActive(Menu, firstRunDone, kOwner, "Menu");
}
