/*
 * Turns pointer events, submit and disabling into the button's three callbacks, relying on the
 * hold tracking in Selectable so that several pointers count as one press.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace sl {

const std::string& Button::buttonName() const { return buttonName_.empty() ? gameObject().name() : buttonName_; }

void Button::bindClick(std::function<void(const std::string&)> handler) {
    onClick = [this, handler = std::move(handler)] { handler(buttonName()); };
}

void Button::onPointerPress(const PointerEventData& event) {
    if (!usable()) return;
    // Read before holdPointer(), since afterwards this pointer may itself count as the press.
    const bool first = !pressed();
    if (holdPointer(event.pointerId) && first && onPress) onPress();
}

void Button::onPointerRelease(const PointerEventData& event) {
    if (releasePointer(event.pointerId) && !pressed() && onRelease) onRelease();
}

void Button::onPointerClick(const PointerEventData& /*event*/) {
    if (usable() && onClick) onClick();
}

void Button::submit() {
    if (!usable()) return;
    if (onPress) onPress();
    if (onClick) onClick();
    if (onRelease) onRelease();
}

void Button::onDisable() {
    // Sampled before the base class runs, so ending the hold there cannot hide that a release is
    // owed.
    const bool wasHeld = pressed();
    Selectable::onDisable();
    if (wasHeld && onRelease) onRelease();
}

}  // namespace sl
