// The point the riding camera follows: a little ahead of the bike in the
// direction it rides and a little below it, so the bike sits left of the
// middle with the course ahead and the landing below it in view, clear of
// the driving buttons in the bottom corners. It never turns with the bike, so
// a flip does not swing the camera. It moves in lateUpdate, ahead of the
// follow step, so it leads the bike where the frame draws it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "engine/math/Math.h"

namespace sl {
class GameObject;
}

class CameraLead : public sl::Behaviour {
public:
    sl::WeakRef<sl::GameObject> bike;  // the bike's body
    float ahead = 2.2f;                // metres ahead of the bike when riding forward at speed
    float below = 0.25f;               // metres below the bike's body
    float settle = 1.5f;               // per second: how fast the lead follows a change of direction

    // Before CameraFollow's late step (order 0).
    int executionOrder() const override { return -10; }
    void start() override;
    void lateUpdate() override;

private:
    float lead_ = 0.0f;  // the current lead along x, metres
};

