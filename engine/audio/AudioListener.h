// The ears of the scene. Placed on the active camera's object, it hands that
// object's world position and facing to the AudioSystem every lateUpdate, after
// the camera has moved. With several enabled, the last to update wins; with none,
// the listener stays where it was last put (the origin, facing +z, at start).
#pragma once

#include "engine/core/Behaviour.h"

namespace sl {

class AudioListener : public Behaviour {
public:
    // After the cameras' lateUpdate.
    static constexpr int kExecutionOrder = 10000;
    int executionOrder() const override { return kExecutionOrder; }

    void onEnable() override { pushPose(); }
    void lateUpdate() override { pushPose(); }

private:
    void pushPose();
};

}  // namespace sl
