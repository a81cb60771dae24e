// The settings' ghost switch: shows whether the best run's ghost rides along
// ("GHOST: ON" / "GHOST: OFF") and flips "GhostsOff" when pressed. The next
// ride reads it.
#pragma once

#include "engine/core/Behaviour.h"

class GhostSwitch : public sl::Behaviour {
public:
    void onEnable() override;
    void toggle();

private:
    void show();
};
