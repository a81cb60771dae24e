// A button of the course editor's detail panel that holds a number: a click
// (or Return) starts typing into it, and while it is being typed the arrows
// (or the d-pad) nudge its value a grid step instead of moving the focus.
#pragma once

#include "engine/ui/Button.h"

#include <functional>

class ValueField : public sl::Button {
public:
    // Up or right +1, down or left -1; true when the value moved.
    std::function<void(int direction)> onNudge;
    bool editing = false;

    bool navigate(sl::NavCommand command) override;
};
