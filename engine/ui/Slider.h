// A horizontal slider: the value runs from minValue at the left of the element's
// box to maxValue at the right. A press jumps the value to the pointer and
// dragging follows it; a focused slider steps with left and right. The fill
// (stretched from the left edge to the value) and the handle (centred on the
// value) are optional child elements that the slider keeps in place.
//
// onValueChanged reports every change, by the player or by setValue.
// onUseBegin fires each time the player takes hold of the slider (a press, or a
// key step); onFirstUse fires the first of those times only.
#pragma once

#include "engine/core/WeakRef.h"
#include "engine/ui/Selectable.h"

#include <functional>

namespace sl {

class RectTransform;

class Slider : public Selectable, public PointerPressHandler, public PointerReleaseHandler, public DragHandler {
public:
    std::function<void(float)> onValueChanged;
    std::function<void()> onUseBegin;
    std::function<void()> onFirstUse;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    // Snap to whole numbers (a level or quality picker).
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool whole);

    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * t); }
    // Share of the range one key press moves.
    void setKeyStep(float share) { keyStep_ = share; }
    bool used() const { return used_; }

    void setFill(RectTransform* fill);
    void setHandle(RectTransform* handle);

    void onPointerPress(const PointerEventData& event) override;
    void onPointerRelease(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    bool dragsImmediately() const override { return true; }
    bool navigate(NavCommand command) override;
    void onEnable() override;

private:
    void beginUse();
    void setFromPointer(Vec2 canvasPosition);
    float clampValue(float value) const;
    void place(float value, bool notify);
    void refreshVisuals();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    float keyStep_ = 0.1f;
    bool wholeNumbers_ = false;
    bool used_ = false;
    WeakRef<RectTransform> fill_;
    WeakRef<RectTransform> handle_;
};

}  // namespace sl
