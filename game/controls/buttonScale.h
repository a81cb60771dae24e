// The size slider of one layout editor button (index j), in the editor's range
// (ControlLayout::kSmallestSize .. kLargestSize). When the slider first shows it
// takes the stored size of its button, if one is stored; every frame it is
// shown it scales the button to (value, value, kDepthScale) and stores the
// value with its flag, whether the player moved it or not.
#pragma once

#include "engine/core/Behaviour.h"

namespace sl {
class GameObject;
class Slider;
}  // namespace sl

class buttonScale : public sl::Behaviour {
public:
    sl::Slider* volume = nullptr;  // the size slider
    sl::GameObject* btn = nullptr;  // the editor button it scales
    int j = 0;                      // the button's index, 0..8

    void start() override;
    void update() override;

    // The slider back at the scene's size, without storing it.
    void showSceneValue();

private:
    bool served() const;

    float alpha = 1.0f;  // the last size; also the default of the stored one
};
