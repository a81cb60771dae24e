// The level clock on its text label during the ride. It starts at one second,
// not zero, runs in scaled time (a hundredfold slower while paused) and stops
// for good in this run once timer::tmeroff is raised (the targets panel does).
#pragma once

#include "engine/core/Behaviour.h"
#include "game/state/SharedFields.h"

namespace sl {
class Text;
}

class timer : public sl::Behaviour, public timerStatics {
public:
    static constexpr float kStartSeconds = 1.0f;

    sl::Text* time = nullptr;  // the label on this object, taken at start

    void start() override;
    void update() override;
};
