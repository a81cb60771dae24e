// Spins a decoration about its own axes: each enabled axis turns by `speed`
// degrees per second of scaled time, x then y then z, each in the local frame.
#pragma once

#include "engine/core/Behaviour.h"

class Rotation : public sl::Behaviour {
public:
    bool x = false;
    bool y = false;
    bool z = false;
    float speed = 0.0f;  // degrees per second; negative spins the other way

    void update() override;
};
