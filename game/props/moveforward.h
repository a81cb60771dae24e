// Slides a decoration along the world x axis, whatever way it faces.
// `Forward` and `back` together cancel out.
#pragma once

#include "engine/core/Behaviour.h"

class moveforward : public sl::Behaviour {
public:
    bool Forward = false;  // towards world +x
    bool back = false;     // towards world -x
    float speed = 0.0f;    // metres per second

    void update() override;
};
