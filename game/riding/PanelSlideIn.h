// A result panel rises into place from below the screen each time it opens,
// easing out over a quarter second of real time (it may open under a
// full-screen ad, which stops the game's clock). Only its offset moves; where
// it comes to rest is where it was built. The pause panel does not slide: it
// answers at once.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

class PanelSlideIn : public sl::Behaviour {
public:
    float seconds = 0.25f;   // real time
    float distance = 720.0f;  // canvas units below its place it starts

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void place(float t);
    sl::Vec2 rest_{0.0f};
    float elapsed_ = 0.0f;
};

