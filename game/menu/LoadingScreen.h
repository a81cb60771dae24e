// The loading screen's moving parts: each time the screen is shown it names
// the chosen level and its world, and its bar fills over the wait before the
// riding scene loads (Menu::kGamePlayDelay of scaled time).
#pragma once

#include "engine/core/Behaviour.h"

namespace sl {
class RectTransform;
class Text;
}  // namespace sl

class LoadingScreen : public sl::Behaviour {
public:
    sl::RectTransform* fill = nullptr;  // stretched from the bar's left edge
    sl::Text* levelName = nullptr;
    sl::Text* worldName = nullptr;
    float seconds = 2.0f;

    void onEnable() override;
    void update() override;

private:
    void place();
    float elapsed_ = 0.0f;
};
