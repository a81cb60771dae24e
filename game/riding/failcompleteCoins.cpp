#include "game/riding/failcompleteCoins.h"

#include "engine/prefs/StoredSettings.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"

void failcompleteCoins::onEnable() {
    if (creditedThisRun) return;
    sl::Prefs& prefs = sl::storedSettings(engine());
    GameplayStatics::s = keys::highscore.get(prefs) + static_cast<float>(BodyTriggerStatics::Coincount);
    keys::highscore.set(prefs, GameplayStatics::s);
    creditedThisRun = true;
}
