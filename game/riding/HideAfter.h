// Deactivates its object a while after each activation (countdown words that
// flash up and go).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class HideAfter : public sl::Behaviour {
public:
    float seconds = 1.0f;  // scaled time

    HideAfter() {
        registerOperation("Hide", [this] { gameObject().setActive(false); });
    }
    void onEnable() override { invoke("Hide", seconds); }
};

