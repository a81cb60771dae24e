// The nine driving buttons are for fingers. A player riding with the keyboard
// or a gamepad has no use for them and they stand in the way of the view: the
// first driving key or gamepad press fades them out (they stay where they are
// and still take a touch), and the first touch or mouse press anywhere brings
// them back at the opacity they had. Sits on the object holding the driving
// buttons; acts only while it is shown.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/controls/ControlLayout.h"

#include <array>

namespace sl {
class GameObject;
}

class ButtonsHideForKeys : public sl::Behaviour {
public:
    std::array<sl::GameObject*, ControlLayout::kButtons> buttons{};

    void lateUpdate() override;

    bool faded() const { return faded_; }

private:
    void fade();
    void show();

    bool faded_ = false;
    std::array<float, ControlLayout::kButtons> opacity_{};  // each button's own, while faded
};
