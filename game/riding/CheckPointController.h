// Sits on the riding bike and watches the checkpoint markers it rides through.
// Entering a "Checkpoint" marker stores its world position and arms the next
// scene start as a checkpoint restart ("CheckPoint" = 1); entering and leaving a
// marker's "CheckpointAnim" trigger switches the marker's look and plays the
// checkpoint sound (the AudioSource on this object) while inside.
//
// Invariants: TempPos is empty at every run start, a checkpoint restart included,
// so the paid restart needs a marker entered in the current run. A restart places
// the bike inside the marker it resumes at: that first touch is not an entry, or
// the player could chain paid restarts without riding to a marker again (riding
// out of it and back in counts). Instance is the controller that started last and
// reads empty once its scene is gone.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "engine/math/Math.h"

#include <optional>

namespace sl {
class GameObject;
}

class CheckPointController : public sl::Behaviour {
public:
    static inline sl::WeakRef<CheckPointController> Instance;

    // The "Checkpoint" marker entered last in this run; empty until then.
    sl::WeakRef<sl::GameObject> TempPos;

    void awake() override;
    void start() override;
    void onTriggerEnter(sl::Collider& other) override;
    void onTriggerExit(sl::Collider& other) override;

private:
    // Within this distance (metres) of the stored checkpoint a marker is the one
    // a restart placed the bike at.
    static constexpr float kPlacedAtMarker = 0.5f;

    bool isMarkerPlacedAt(const sl::GameObject& marker) const;
    void setSoundEnabled(bool enabled);

    // The stored checkpoint when this run is a checkpoint restart, until the bike
    // leaves the marker there.
    std::optional<sl::Vec3> placedAt_;
};
