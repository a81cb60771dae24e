// Sits on the complete panel only: the first time the panel opens, the level after
// the one just completed is unlocked ("lvl1" for level 0 up to "lvl20" for level
// 19). A level number outside 0..19 unlocks nothing. It writes as the panel
// opens, beside the run's coins (failcompleteCoins), so the level controller
// can commit both at once.
#pragma once

#include "engine/core/Behaviour.h"

class GameplayLock : public sl::Behaviour {
public:
    void onEnable() override;

private:
    bool unlocked_ = false;
};
