// Sits on the riding bike and watches the checkpoint markers it rides through.
// Entering a "Checkpoint" marker stores its world position and arms the next
// scene start as a checkpoint restart ("CheckPoint" = 1); entering and leaving a
// marker's "CheckpointAnim" trigger switches the marker's look and plays the
// checkpoint sound (the AudioSource on this object) while inside.
//
// Invariants: TempPos is empty at every run start, a checkpoint restart included,
// so the paid restart needs a marker entered in the current run. Instance is the
// controller that started last and reads empty once its scene is gone.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"

namespace sl {
class GameObject;
}

class CheckPointController : public sl::Behaviour {
public:
    static inline sl::WeakRef<CheckPointController> Instance;

    // The "Checkpoint" marker entered last in this run; empty until then.
    sl::WeakRef<sl::GameObject> TempPos;

    void start() override;
    void onTriggerEnter(sl::Collider& other) override;
    void onTriggerExit(sl::Collider& other) override;

private:
    void setSoundEnabled(bool enabled);
};
