// What follows the intro's loading screen: its bar fills over `seconds`, the
// work queued for the next screen runs on the second frame (the screen is up
// by then, so the wait is seen as loading), and then the intro gives way to
// the puzzle.
#pragma once

#include "engine/core/Behaviour.h"

#include <functional>

namespace sl {
class GameObject;
class RectTransform;
}  // namespace sl

class IntroHandOver : public sl::Behaviour {
public:
    sl::GameObject* intro = nullptr;   // hidden at the hand-over
    sl::GameObject* next = nullptr;    // shown at the hand-over
    sl::RectTransform* fill = nullptr; // the bar, stretched from its left edge
    float seconds = 1.6f;
    std::function<void()> prepare;     // run once, while the screen shows

    void onEnable() override;
    void update() override;

private:
    float elapsed_ = 0.0f;
    int frames_ = 0;
};
