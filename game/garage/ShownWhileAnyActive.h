// Shows one object exactly while any of a few others is active: the showroom's
// "BuyBike" button appears with the lock overlay of the bike on show and goes
// once that bike is owned. It sits on a common parent and follows in the late
// step, after the store has changed the overlays in its own.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"

#include <vector>

namespace sl {
class GameObject;
}

class ShownWhileAnyActive : public sl::Behaviour {
public:
    sl::WeakRef<sl::GameObject> shown;
    std::vector<sl::WeakRef<sl::GameObject>> watched;

    void lateUpdate() override;
};
