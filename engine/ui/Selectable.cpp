/*
 * Keeps the state behind a widget's look and reapplies the tint when that state changes.
 * Subclasses report pointers through holdPointer and releasePointer, which keep each pointer id at
 * most once, so a widget under two fingers stays pressed until both are released.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace sl {

void Selectable::setInteractable(bool interactable) {
    interactable_ = interactable;
    refreshTint();
}

Graphic* Selectable::targetGraphic() const {
    if (!targetLookedUp_) {
        // Looked for until found: the graphic may be added after the widget.
        target_ = gameObject().getComponent<Graphic>();
        targetLookedUp_ = target_.get() != nullptr;
    }
    return target_.get();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    // The old graphic returns to plain white, or it would keep the last state's tint with nothing
    // left to update it.
    if (Graphic* old = targetGraphic(); old && old != graphic) old->setTint(Vec4(1.0f));
    target_ = graphic;
    // Also set for nullptr, so clearing the target does not bring the automatic lookup back.
    targetLookedUp_ = true;
    refreshTint();
}

void Selectable::setTints(const SelectableTints& tints) {
    tints_ = tints;
    refreshTint();
}

void Selectable::onDisable() {
    heldBy_.clear();
    focused_ = false;
    refreshTint();
}

bool Selectable::holdPointer(int pointerId) {
    if (std::find(heldBy_.begin(), heldBy_.end(), pointerId) != heldBy_.end()) return false;
    heldBy_.push_back(pointerId);
    refreshTint();
    return true;
}

bool Selectable::releasePointer(int pointerId) {
    auto it = std::find(heldBy_.begin(), heldBy_.end(), pointerId);
    if (it == heldBy_.end()) return false;
    heldBy_.erase(it);
    refreshTint();
    return true;
}

void Selectable::setFocused(bool focused) {
    focused_ = focused;
    refreshTint();
}

void Selectable::refreshTint() {
    Graphic* target = targetGraphic();
    if (!target) return;
    // The first match wins: a focused widget that is also held shows the pressed tint.
    const Vec4 tint = !interactable_ ? tints_.disabled
                      : pressed()    ? tints_.pressed
                      : focused_     ? tints_.focused
                                     : tints_.normal;
    target->setTint(tint);
}

}  // namespace sl
