/*
 * Stores the place of the last checkpoint entered, so that a restart can find it, and plays the
 * look and sound of animated checkpoints. The place read back in awake marks the checkpoint a
 * restarted bike stands in; entering that one is ignored until the bike has left it.
 */
#include "game/riding/CheckPointController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/StoredSettings.h"
#include "game/state/Keys.h"
#include "game/content/levels/Tags.h"

namespace {

void setChildActive(sl::GameObject& marker, int index, bool active) {
    if (sl::GameObject* look = marker.child(index)) {
        look->setActive(active);
    } else {
        sl::logWarn("CheckPointController: checkpoint animation '{}' has no child {}; look unchanged", marker.name(),
                    index);
    }
}

}  // namespace

void CheckPointController::awake() {
    // Read before the first physics step, which already reports the marker the
    // restarted bike stands in.
    const sl::Prefs& prefs = sl::storedSettings(engine());
    // Without the flag the coordinates mean nothing, so placedAt_ stays empty and every marker
    // counts.
    if (keys::CheckPoint.get(prefs) == 1.0f) {
        placedAt_ = sl::Vec3(keys::CheckPointX.get(prefs), keys::CheckPointY.get(prefs), keys::CheckPointZ.get(prefs));
    }
}

bool CheckPointController::isMarkerPlacedAt(const sl::GameObject& marker) const {
    // Compares places, not objects, because only coordinates are stored. With nothing placed, no
    // marker matches.
    return placedAt_ && glm::distance(marker.transform().position(), *placedAt_) < kPlacedAtMarker;
}

void CheckPointController::start() {
    Instance = this;
    TempPos.reset();
}

void CheckPointController::onTriggerEnter(sl::Collider& other) {
    sl::GameObject& marker = other.gameObject();
    if (marker.tag() == tags::kCheckpoint && !isMarkerPlacedAt(marker)) {
        TempPos = marker;
        sl::Prefs& prefs = sl::storedSettings(engine());
        // One commit: a restart never finds the flag without its place.
        const sl::Prefs::Batch entered = prefs.batch();
        keys::CheckPoint.set(prefs, 1.0f);
        // Read once, so the three coordinates belong to one position.
        const sl::Vec3 at = marker.transform().position();
        keys::CheckPointX.set(prefs, at.x);
        keys::CheckPointY.set(prefs, at.y);
        keys::CheckPointZ.set(prefs, at.z);
    }
    if (marker.tag() == tags::kCheckpointAnim) {
        // The exit handler does not switch these back, so a passed checkpoint keeps its new look;
        // only the sound ends there.
        setChildActive(marker, 0, false);
        setChildActive(marker, 1, true);
        setSoundEnabled(true);
    }
}

void CheckPointController::onTriggerExit(sl::Collider& other) {
    // Once left, the marker is an ordinary one again, and riding back into it stores it.
    if (other.gameObject().tag() == tags::kCheckpoint && isMarkerPlacedAt(other.gameObject())) placedAt_.reset();
    if (other.gameObject().tag() == tags::kCheckpointAnim) setSoundEnabled(false);
}

void CheckPointController::setSoundEnabled(bool enabled) {
    // The source sits on this object, not on the marker, so all animated checkpoints share it.
    if (auto* sound = gameObject().getComponent<sl::AudioSource>()) {
        sound->setEnabled(enabled);
    } else {
        sl::logWarn("CheckPointController: '{}' has no checkpoint sound source", gameObject().name());
    }
}
