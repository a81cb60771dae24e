// The control layout editor's store of positions: when the editor first opens
// it puts each of its nine buttons where the stored layout says, and while a
// button is being dragged it stores that button's place every frame, in the
// canvas's reference coordinates (1280 x 720 space), which is what the riding
// scene reads back. "Reset layout" forgets the stored layout of all nine.
//
// Besides the dragged button of `move` and `buttonIndex.i`, every button that
// moved since the last frame is stored too, so a drag's last motion (in the
// frame its finger lifts) and a second finger's drag are kept as well.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/controls/ControlLayout.h"
#include "game/state/SharedFields.h"

#include <array>

class buttonset : public sl::Behaviour, public buttonsetStatics {
public:
    static constexpr int kButtonCount = ControlLayout::kButtons;

    // The editor buttons, by index.
    std::array<sl::GameObject*, kButtonCount> buttons{};

    void start() override;
    void update() override;

    // Clears the stored layout of all nine buttons (their flags read 0, so
    // the riding scene's own layout applies again), puts the editor buttons and
    // sliders back to that layout and selects none.
    void ResetLayout();

private:
    bool selectionInRange() const;
    void storePosition(int k);
};
