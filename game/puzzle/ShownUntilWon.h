// What the puzzle shows only while it is being solved (its title, the hint to
// tap a tile): hidden the frame the puzzle is won, so the win message stands
// alone on the mended picture.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/state/SharedFields.h"

class ShownUntilWon : public sl::Behaviour {
public:
    void update() override {
        if (SceneControlStatics::youWin) gameObject().setActive(false);
    }
};
