// The size slider of one layout editor button, in the editor's range
// (ControlLayout::kSmallestSize .. kLargestSize): the button is scaled to
// (value, value, kDepthScale) (ButtonSetting).
#pragma once

#include "game/controls/ButtonSetting.h"

class buttonScale : public ButtonSetting {
public:
    buttonScale();
};
