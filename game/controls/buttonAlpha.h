// The transparency slider of one layout editor button (index j). When the
// slider first shows it takes the stored transparency of its button, if one is
// stored; every frame it is shown it puts its value on the button, as the
// image colour (1, 1, 1, value) with the word faded alike, and stores it with
// its flag. So showing the slider (selecting the button) stores its value even
// if the player never moves it.
#pragma once

#include "engine/core/Behaviour.h"

namespace sl {
class GameObject;
class Slider;
}  // namespace sl

class buttonAlpha : public sl::Behaviour {
public:
    sl::Slider* volume = nullptr;  // the transparency slider
    sl::GameObject* btn = nullptr;  // the editor button it tints
    int j = 0;                      // the button's index, 0..8

    void start() override;
    void update() override;

    // The slider back at the scene's transparency, without storing it.
    void showSceneValue();

private:
    bool served() const;

    float alpha = 1.0f;  // the last value; also the default of the stored one
};
