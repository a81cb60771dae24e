// Scrolls the main texture of its object's material: the offset is absolute,
// scaled time since the start times `scrollSpeed`, so the texture must repeat.
#pragma once

#include "engine/core/Behaviour.h"

namespace sl {
class MeshRenderer;
}

class Scrollwater : public sl::Behaviour {
public:
    float scrollSpeed = 0.5f;  // texture widths per second
    sl::MeshRenderer* rend = nullptr;

    void start() override;
    void update() override;
};
