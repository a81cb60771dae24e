// Selection in the control layout editor. Pressing an editor button selects it
// (`i`, kept for the whole run): its two sliders show, every other slider and
// every highlight hides; letting go shows its highlight, the first child of
// the button. So while a finger is down no highlight shows, and after release
// only the pressed button's does.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "game/controls/ControlLayout.h"
#include "game/state/SharedFields.h"

#include <array>

class buttonIndex : public sl::Behaviour,
                    public buttonIndexStatics,
                    public sl::PointerPressHandler,
                    public sl::PointerReleaseHandler {
public:
    static constexpr int kButtonCount = ControlLayout::kButtons;
    using Objects = std::array<sl::GameObject*, kButtonCount>;

    Objects Buttons{};       // the editor buttons; each one's first child is its highlight
    Objects AlphaSliders{};  // the transparency sliders, by button
    Objects ScaleSliders{};  // the size sliders, by button
    int number = 0;          // the index of the button this sits on, which its press selects

    // A press on the editor button with index `number`.
    void brakedown(int number);
    // A release on the button this sits on.
    void brakeUp();
    // Hides every slider and highlight: nothing is selected.
    void deselect();

    void onPointerPress(const sl::PointerEventData& event) override;
    void onPointerRelease(const sl::PointerEventData& event) override;
};
