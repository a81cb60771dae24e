/*
 * Stores the next level's unlock through the shared settings, at most once per run.
 */
#include "game/riding/GameplayLock.h"

#include "engine/prefs/StoredSettings.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"
#include "game/state/OwnCourseRide.h"

#include <utility>

void GameplayLock::onEnable() {
    // Set before the level checks, so a refused first opening is not retried.
    if (std::exchange(unlocked_, true)) return;
    const int level = MenuStatics::LevelNo;
    if (level < 0 || level > 19 || OwnCourseRide::riding()) return;  // an own course unlocks no level
    keys::lvl(level + 1).set(sl::storedSettings(engine()), 1);
}
