// An effect that goes off when its object is switched on: a burst from every
// particle system on it and below, and a shake of the camera watching it.
#pragma once

#include "engine/core/Behaviour.h"

class CameraMove;

class EmitOnEnable : public sl::Behaviour {
public:
    int count = 60;                  // particles per system
    CameraMove* shake = nullptr;     // the camera to shake, if any
    float shakeMetres = 0.12f;
    float shakeSeconds = 0.6f;

    void onEnable() override;
};
