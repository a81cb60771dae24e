#include "game/ghost/RunRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Euler.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/StoredSettings.h"
#include "game/ghost/GhostFile.h"
#include "game/riding/BikeController.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"
#include "game/state/OwnCourseRide.h"

#include <algorithm>
#include <cmath>

void RunRecorder::start() {
    bike_ = gameObject().getComponent<BikeController>();
    if (!bike_) sl::logWarn("RunRecorder: '{}' has no bike controller; nothing is recorded", gameObject().name());
    // These shared results outlive a run, so the last run's values are cleared before this one can
    // set them.
    RunStatics::newBest = false;
    RunStatics::bestBefore = 0.0f;
}

RunRecorder::Parts RunRecorder::currentParts() const {
    Parts parts;
    sl::Rigidbody* body = bike_->body.get();
    if (!body) return parts;
    const sl::Transform& frame = body->gameObject().transform();
    parts.frame = frame.position();
    parts.frameTurn = frame.rotation();
    parts.frontTurn = parts.rearTurn = parts.frameTurn;
    if (sl::Rigidbody* w = bike_->frontWheel.get()) parts.frontTurn = w->gameObject().transform().rotation();
    if (sl::Rigidbody* w = bike_->rearWheel.get()) parts.rearTurn = w->gameObject().transform().rotation();
    if (sl::ConfigurableJoint* hips = bike_->hips.get()) parts.lean = hips->targetPosition().x - bike_->midPosition.x;
    return parts;
}

GhostPose RunRecorder::poseOf(const Parts& parts) {
    GhostPose pose;
    pose.position = {parts.frame.x, parts.frame.y};
    pose.pitch = sl::eulerFromQuat(parts.frameTurn).z;
    pose.frontSpin = sl::eulerFromQuat(parts.frontTurn).z - pose.pitch;
    pose.rearSpin = sl::eulerFromQuat(parts.rearTurn).z - pose.pitch;
    pose.lean = parts.lean;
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
    if (BodyTriggerStatics::finish) finish();
}

void RunRecorder::lateUpdate() {
    if (!bike_ || !started_ || finished_) return;
    if (timerStatics::tmeroff) {
        haveLast_ = false;
        return;
    }
    const Parts now = currentParts();
    const float clock = timerStatics::tmer;
    if (recording_.nextSampleClock() <= clock + 1e-4f) {
        const GhostPose to = poseOf(now);
        const GhostPose from = haveLast_ ? poseOf(lastParts_) : to;
        while (recording_.nextSampleClock() <= clock + 1e-4f) {
            const float due = recording_.nextSampleClock();
            const float t = haveLast_ && clock > lastClock_
                                ? std::clamp((due - lastClock_) / (clock - lastClock_), 0.0f, 1.0f)
                                : 1.0f;
            if (!recording_.append(mixPoses(from, to, t))) break;
        }
    }
    lastParts_ = now;
    lastClock_ = clock;
    haveLast_ = true;
}

// An own course keeps no best time in the twenty levels' keys: its ghost file,
// with its records, holds the best time with the run, written whole.
void RunRecorder::finishOwnCourse(int level, float time) {
    if (OwnCourseRide::records.empty()) return;
    const float stored = OwnCourseRide::best;
    const bool hasBest = std::isfinite(stored) && stored > 0.0f;
    RunStatics::bestBefore = hasBest ? stored : 0.0f;
    if (hasBest && !(time < stored)) return;
    RunStatics::newBest = true;
    if (ghostfile::save(OwnCourseRide::records, {level, GarageStatics::bikeIndex, time, recording_})) {
        OwnCourseRide::best = time;
    }
}

void RunRecorder::finish() {
    finished_ = true;
    recording_.append(currentPose());  // the pose at the line
    const int level = MenuStatics::LevelNo;
    if (level < 0 || level >= counts::kLevels) return;
    const float time = timerStatics::tmer;
    if (OwnCourseRide::riding()) {
        finishOwnCourse(level, time);
        return;
    }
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
