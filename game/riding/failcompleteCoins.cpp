/*
 * Credits the run's coin points when its object is enabled, reloading the wallet first and raising
 * the shared flag last.
 */
#include "game/riding/failcompleteCoins.h"

#include "engine/prefs/StoredSettings.h"
#include "game/state/Wallet.h"
#include "game/state/SharedFields.h"

void failcompleteCoins::onEnable() {
    if (RunStatics::coinsCredited) return;
    Wallet wallet(sl::storedSettings(engine()));
    wallet.reload();
    wallet.credit(static_cast<float>(BodyTriggerStatics::Coincount));
    RunStatics::coinsCredited = true;
}
