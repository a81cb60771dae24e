// Base of the widgets a player works (Button, Slider): the interactable flag,
// the pointers holding it, keyboard focus, and the tint these put on the
// widget's target graphic (by default the Image on the same object). A widget
// that is not interactable still covers what lies beneath it but ignores
// pointers and cannot take focus.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace sl {

class Graphic;

struct SelectableTints {
    Vec4 normal{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 focused{1.0f, 1.0f, 1.0f, 1.0f};  // the focus frame shows focus; no extra tint by default
    Vec4 pressed{0.76f, 0.76f, 0.76f, 1.0f};
    Vec4 disabled{0.62f, 0.62f, 0.62f, 0.55f};
};

class Selectable : public Behaviour {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);

    // The graphic tinted by the widget's state.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);
    const SelectableTints& tints() const { return tints_; }
    void setTints(const SelectableTints& tints);

    // Held by at least one pointer.
    bool pressed() const { return !heldBy_.empty(); }
    bool focused() const { return focused_; }
    // Interactable, enabled and on an active object: can take pointers and focus.
    bool usable() const { return interactable_ && isActiveAndEnabled(); }
    // Reached by keys and gamepad. Controls worked only by touch (the driving
    // buttons, whose keys drive the bike) turn this off.
    bool navigable() const { return navigable_; }
    void setNavigable(bool navigable) { navigable_ = navigable; }

    // Keyboard or gamepad activation while focused.
    virtual void submit() {}
    // A direction while focused; true when the widget used it (a slider steps its value).
    virtual bool navigate(NavCommand /*command*/) { return false; }

    void onEnable() override { refreshTint(); }
    void onDisable() override;

protected:
    bool holdPointer(int pointerId);     // true if it was not held by that pointer before
    bool releasePointer(int pointerId);  // true if it was
    void releaseAllPointers() { heldBy_.clear(); }
    void refreshTint();

private:
    friend class EventSystem;
    void setFocused(bool focused);

    bool interactable_ = true;
    bool focused_ = false;
    bool navigable_ = true;
    mutable WeakRef<Graphic> target_;
    mutable bool targetLookedUp_ = false;
    SelectableTints tints_;
    std::vector<int> heldBy_;  // pointer ids
};

}  // namespace sl
