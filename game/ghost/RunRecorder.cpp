#include "game/ghost/RunRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/StoredSettings.h"
#include "game/ghost/GhostFile.h"
#include "game/riding/BikeController.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"

#include <cmath>

namespace {

float pitchOf(const sl::GameObject& part) { return part.transform().eulerAngles().z; }

}  // namespace

void RunRecorder::start() {
    bike_ = gameObject().getComponent<BikeController>();
    if (!bike_) sl::logWarn("RunRecorder: '{}' has no bike controller; nothing is recorded", gameObject().name());
    RunStatics::newBest = false;
    RunStatics::bestBefore = 0.0f;
}

GhostPose RunRecorder::currentPose() const {
    GhostPose pose;
    sl::Rigidbody* body = bike_->body.get();
    if (!body) return pose;
    const sl::GameObject& frame = body->gameObject();
    const sl::Vec3 at = frame.transform().position();
    pose.position = {at.x, at.y};
    pose.pitch = pitchOf(frame);
    if (sl::Rigidbody* w = bike_->frontWheel.get()) pose.frontSpin = pitchOf(w->gameObject()) - pose.pitch;
    if (sl::Rigidbody* w = bike_->rearWheel.get()) pose.rearSpin = pitchOf(w->gameObject()) - pose.pitch;
    if (sl::ConfigurableJoint* hips = bike_->hips.get()) pose.lean = hips->targetPosition().x - bike_->midPosition.x;
    return pose;
}

void RunRecorder::update() {
    if (!bike_ || finished_) return;
    if (!started_) {
        // The first sample is taken at the clock's first reading.
        recording_ = GhostRecording(timerStatics::tmer);
        recording_.reserve(kReservedSeconds);
        started_ = true;
    }
    if (!timerStatics::tmeroff) {
        while (recording_.nextSampleClock() <= timerStatics::tmer + 1e-4f) {
            if (!recording_.append(currentPose())) break;
        }
    }
    if (BodyTriggerStatics::finish) finish();
}

void RunRecorder::finish() {
    finished_ = true;
    recording_.append(currentPose());  // the pose at the line
    const int level = MenuStatics::LevelNo;
    if (level < 0 || level >= counts::kLevels) return;
    const float time = timerStatics::tmer;
    sl::Prefs& prefs = sl::storedSettings(engine());
    const FloatKey best = keys::best(level);
    const float stored = best.get(prefs);
    const bool hasBest = best.has(prefs) && std::isfinite(stored) && stored > 0.0f;
    RunStatics::bestBefore = hasBest ? stored : 0.0f;
    if (hasBest && !(time < stored)) return;  // an equal time keeps the old ghost
    RunStatics::newBest = true;
    // The ghost is written whole before the time is committed and put in place
    // after it, so a stop at any moment leaves the old pair or the new one
    // (ghostfile::settleLeftovers finishes or removes it at the next start).
    const StoredGhost ghost{level, GarageStatics::bikeIndex, time, recording_};
    std::optional<sl::ReplacementFile> newGhost = ghostfile::prepare(sl::storedSettingsFolder(engine()), ghost);
    best.set(prefs, time);
    if (newGhost) ghostfile::putInPlace(*newGhost);
}
