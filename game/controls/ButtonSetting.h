// One layout editor slider that sets one look of one driving button (index j):
// when the slider first shows it takes the button's stored value, if one is
// stored; every frame it is shown it puts its value on the button and stores
// it with its flag, in one commit, whether the player moved it or not. So
// selecting a button stores its look even if the player never touches the
// slider. buttonAlpha (opacity) and buttonScale (size) are this, each with
// its own look.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/controls/ControlLayout.h"

#include <optional>

namespace sl {
class GameObject;
class Prefs;
class Slider;
}  // namespace sl

class ButtonSetting : public sl::Behaviour {
public:
    sl::Slider* volume = nullptr;  // the slider
    sl::GameObject* btn = nullptr;  // the editor button it changes
    int j = 0;                      // the button's index, 0..8

    void start() override;
    void update() override;

    // The slider back at the scene's value, without storing it.
    void showSceneValue();

protected:
    // What the slider sets: how the value is read from the store, put on the
    // button and stored, and what the scene gives a button by itself.
    struct Look {
        std::optional<float> (*stored)(const sl::Prefs& prefs, int button);
        void (*apply)(sl::GameObject& button, float value);
        FloatKey StoredButtonKeys::*value;
        FloatKey StoredButtonKeys::*flag;
        float sceneValue;
    };
    explicit ButtonSetting(const Look& look) : look_(look) {}

    float alpha = 1.0f;  // the last value; also the default of the stored one

private:
    bool served() const;
    Look look_;
};
