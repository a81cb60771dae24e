// The riding camera: keeps `distance` behind and `height` above its target,
// easing its height and heading towards the target's (heading along the
// shorter arc, so 350 degrees to 10 passes through 0), and looks at the target.
// Only the target's heading (its turn about y) moves the camera round: a bike
// flipping end over end does not swing it. Without a live target the camera
// stays where it is.
//
// At start the target is `targets`[Garage.bikeIndex], the selected bike; the
// bike's crash hand-over replaces it with the rider's left hand.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"

#include <vector>

namespace sl {
class GameObject;
}

class CameraFollow : public sl::Behaviour {
public:
    sl::WeakRef<sl::GameObject> target;
    std::vector<sl::WeakRef<sl::GameObject>> targets;  // one per bike, indexed like the level's bikes
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;

    void start() override;
    void lateUpdate() override;
};
