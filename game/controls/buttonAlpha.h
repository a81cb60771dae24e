// The transparency slider of one layout editor button: its value is the
// button's image colour (1, 1, 1, value), the word faded alike (ButtonSetting).
#pragma once

#include "game/controls/ButtonSetting.h"

class buttonAlpha : public ButtonSetting {
public:
    buttonAlpha();
};
