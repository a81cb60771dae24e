/*
 * Eases a panel from an offset to its resting place on unscaled time, so it also moves while the
 * ride is paused.
 */
#include "game/riding/PanelSlideIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void PanelSlideIn::awake() {
    // Must be read before place() first moves the panel.
    if (auto* rect = gameObject().getComponent<sl::RectTransform>()) rest_ = rect->anchoredPosition();
}

void PanelSlideIn::onEnable() {
    elapsed_ = 0.0f;
    place(0.0f);
}

void PanelSlideIn::update() {
    if (elapsed_ >= seconds) return;
    elapsed_ += time().unscaledDeltaTime;
    place(std::min(1.0f, elapsed_ / seconds));
}

void PanelSlideIn::place(float t) {
    auto* rect = gameObject().getComponent<sl::RectTransform>();
    if (!rect) return;
    const float left = 1.0f - t;
    // Cubed: at t = 0.5 only an eighth of the distance is left.
    rect->setAnchoredPosition(rest_ - sl::Vec2(0.0f, distance * left * left * left));
}

