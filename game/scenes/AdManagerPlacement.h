// Puts the ad manager into the first scene the program loads, whichever scene
// that is (the menu, a ride started with --level, --scene Sandbox, ...): before
// that scene's first frame runs, an "ADManager" object is made unless a manager
// exists already, and it then survives every later load. The desktop build's ad
// networks are the offline provider, advertising the game's levels and bikes,
// unless the engine was given others.
#pragma once

#include "engine/core/System.h"

namespace scenes {

class AdManagerPlacement : public sl::System {
public:
    // Adds the placement to the engine once.
    static void ensure(sl::Engine& engine);

    void beginFrame(sl::Engine& engine) override;

private:
    bool placed_ = false;
};

}  // namespace scenes
