// The rider of the start sequence walks up to the bike during the countdown:
// from where he stands he steps along x to beside the seat, arriving just
// before he gets on (which hides him and shows the seated rider). A small bob
// keeps the walk from reading as a slide.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

class StartWalk : public sl::Behaviour {
public:
    float begin = 0.9f;    // seconds of scaled time after the scene starts
    float end = 3.2f;
    float distance = 1.8f;  // metres along x

    void start() override;
    void update() override;

private:
    sl::Vec3 from_{0.0f};
    float clock_ = 0.0f;
};

