// A short jolt of the riding camera when the rider is thrown off: the view
// zooms in a few degrees and shakes sideways, then settles within half a
// second. It runs after the camera's follow step and only adds to it: the
// sideways shake is recomputed by the follow step every frame, and the field
// of view is put back once the punch is over.
#pragma once

#include "engine/core/Behaviour.h"

class CrashCameraPunch : public sl::Behaviour {
public:
    float zoomDegrees = 9.0f;  // how far the field of view closes at the start of the punch
    float shakeMetres = 0.35f;
    float seconds = 0.45f;  // scaled time

    int executionOrder() const override { return 100; }  // after the follow step
    void start() override;
    void lateUpdate() override;

private:
    bool seenCrash_ = false;
    float elapsed_ = -1.0f;  // negative: no punch running
    float restFov_ = 0.0f;
};

