/*
 * Fills a loading bar over time, runs the queued work on its second update and then swaps the
 * intro for the next object.
 */
#include "game/intro/IntroHandOver.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void IntroHandOver::onEnable() {
    elapsed_ = 0.0f;
    frames_ = 0;
    if (fill) fill->setAnchorMax(sl::Vec2(0.0f, 1.0f));
}

void IntroHandOver::update() {
    elapsed_ += time().deltaTime;
    if (++frames_ == 2 && prepare) {
        prepare();
        // Cleared after the call, so enabling the screen again, which resets frames_, does not
        // repeat the work.
        prepare = nullptr;
    }
    if (fill) fill->setAnchorMax(sl::Vec2(std::clamp(elapsed_ / seconds, 0.0f, 1.0f), 1.0f));
    if (elapsed_ < seconds) return;
    if (next) next->setActive(true);
    if (intro) intro->setActive(false);
}
