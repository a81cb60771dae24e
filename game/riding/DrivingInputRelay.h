// Keyboard and gamepad reach the same handlers as the on-screen driving
// buttons: each action's press and release become the level controller's
// relays, so throttle and lean can be held together on any device. A window
// that loses focus pauses the ride, as the pause button does.
#pragma once

#include "engine/core/Behaviour.h"

class Gameplay;

class DrivingInputRelay : public sl::Behaviour {
public:
    Gameplay* gameplay = nullptr;

    void update() override;

private:
    struct Held {
        bool throttle = false, brake = false, leanBack = false, leanForward = false, forward = false, reverse = false;
    };
    Held held_;
};

