// A button: a click (press and release over it) calls onClick; onPress and
// onRelease serve buttons that are held, such as the driving controls. Several
// pointers may hold one button: onPress fires when the first takes it and
// onRelease when the last lets go (or when the button is hidden while held, so
// a held control never sticks). A button that is not interactable does nothing.
//
//     button.onClick = [&] { gameplay.GamePlayButtons("Pause"); };
//     button.bindClick([&](const std::string& name) { menu.ButtonFunction(name); });
#pragma once

#include "engine/ui/Selectable.h"

#include <functional>
#include <string>

namespace sl {

class Button : public Selectable, public PointerPressHandler, public PointerReleaseHandler, public PointerClickHandler {
public:
    std::function<void()> onClick;
    std::function<void()> onPress;
    std::function<void()> onRelease;

    // The name handed to handlers bound with bindClick; the object's name unless set.
    const std::string& buttonName() const;
    void setButtonName(std::string name) { buttonName_ = std::move(name); }
    // onClick calls `handler` with buttonName(), read at the moment of the click.
    void bindClick(std::function<void(const std::string&)> handler);

    void onPointerPress(const PointerEventData& event) override;
    void onPointerRelease(const PointerEventData& event) override;
    void onPointerClick(const PointerEventData& event) override;
    // Keyboard or gamepad: a quick tap (press, click, release).
    void submit() override;
    void onDisable() override;

private:
    std::string buttonName_;
};

}  // namespace sl
