// Switches on the intro's dust the moment its object (the falling title)
// lands on the one ground object named "Object188"; any other contact is
// ignored, and a second landing leaves the dust on.
#pragma once

#include "engine/core/Behaviour.h"

namespace sl {
class GameObject;
}

class startsceneeffect : public sl::Behaviour {
public:
    static constexpr const char* kGround = "Object188";

    sl::GameObject* Effect = nullptr;

    void onCollisionEnter(const sl::Collision& collision) override;
};
