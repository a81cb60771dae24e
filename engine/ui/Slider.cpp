/*
 * Maps pointer positions and key steps to a value, and the value back to the anchors of the fill
 * and handle. Value changes pass through place, which limits the value, moves the visuals and then
 * reports the change. A use is announced before the value moves, so onUseBegin still sees the old
 * one.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace sl {

void Slider::setRange(float min, float max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    // The current value is placed again because the new range may exclude it; listeners hear of it
    // if it changes.
    place(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    place(value_, true);
}

void Slider::setValue(float value) { place(value, true); }
void Slider::setValueWithoutNotify(float value) { place(value, false); }

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::setFill(RectTransform* fill) {
    fill_ = fill;
    refreshVisuals();
}

void Slider::setHandle(RectTransform* handle) {
    handle_ = handle;
    refreshVisuals();
}

void Slider::onEnable() {
    Selectable::onEnable();
    refreshVisuals();
}

float Slider::clampValue(float value) const {
    float v = std::clamp(value, min_, max_);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::place(float value, bool notify) {
    const float v = clampValue(value);
    const bool changed = v != value_;
    value_ = v;
    refreshVisuals();
    // Called last, so a listener finds the value and visuals already up to date.
    if (changed && notify && onValueChanged) onValueChanged(value_);
}

void Slider::refreshVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fill_.get()) {
        // The fill's right edge is the anchor itself: in a range of 2 to 10, value 4 gives t =
        // 0.25, a quarter of the parent's width. Size and offset must be zero, as both would be
        // added to that span.
        fill->setAnchors({0.0f, 0.0f}, {t, 1.0f});
        fill->setSize(Vec2(0.0f));
        fill->setAnchoredPosition(Vec2(0.0f));
    }
    if (RectTransform* handle = handle_.get()) {
        handle->setAnchors({t, 0.5f}, {t, 0.5f});
        handle->setAnchoredPosition(Vec2(0.0f));
    }
}

void Slider::beginUse() {
    if (onUseBegin) onUseBegin();
    if (!used_) {
        used_ = true;
        if (onFirstUse) onFirstUse();
    }
}

void Slider::setFromPointer(Vec2 canvasPosition) {
    const RectTransform* track = gameObject().getComponent<RectTransform>();
    if (!track) return;
    const Rect box = track->canvasRect();
    if (box.width() <= 0.0f) return;
    const float t = std::clamp((canvasPosition.x - box.min.x) / box.width(), 0.0f, 1.0f);
    setNormalizedValue(t);
}

void Slider::onPointerPress(const PointerEventData& event) {
    if (!usable()) return;
    holdPointer(event.pointerId);
    beginUse();
    setFromPointer(event.canvasPosition);
}

void Slider::onPointerRelease(const PointerEventData& event) { releasePointer(event.pointerId); }

void Slider::onDrag(const PointerEventData& event) {
    // Disabling the slider clears its held pointers, so a drag still under way is ignored until a
    // new press.
    if (!usable() || !pressed()) return;
    setFromPointer(event.canvasPosition);
}

bool Slider::navigate(NavCommand command) {
    if (command != NavCommand::Left && command != NavCommand::Right) return false;
    // The direction counts as used even though nothing moves.
    if (!usable()) return true;
    beginUse();
    float step = (max_ - min_) * keyStep_;
    // At least 1, or a short range would never move: 0 to 4 with a share of 0.1 gives 0.4, which
    // rounds to 0.
    if (wholeNumbers_) step = std::max(1.0f, std::round(step));
    setValue(value_ + (command == NavCommand::Right ? step : -step));
    return true;
}

}  // namespace sl
