// Records the ride for the level's ghost and the complete panel's replay, and
// keeps the level's best time: it sits on the riding bike's root beside its
// BikeController and takes a pose every GhostRecording::kSampleSeconds of the
// level clock while the clock runs. When the rider reaches the end marker the
// run's time (the clock stops there) is compared with the level's best ("best"n);
// a strictly better one is stored at once with the run as the level's ghost.
//
// Samples are taken in lateUpdate from the bike as it is drawn (between its
// physics steps), each at exactly its clock time, between this frame's pose
// and the last frame's: a ghost played back from them moves as smoothly as the
// bike did. The finish is seen in update, after the clock (which moves in
// update) and before Gameplay (which lowers the finish signal in its own update).
#pragma once

#include "engine/core/Behaviour.h"
#include "game/ghost/GhostRecording.h"

class BikeController;

class RunRecorder : public sl::Behaviour {
public:
    static constexpr int kExecutionOrder = 50;
    // Room reserved at the start, so a ride allocates nothing while it records.
    static constexpr float kReservedSeconds = 180.0f;

    int executionOrder() const override { return kExecutionOrder; }
    void start() override;
    void update() override;
    void lateUpdate() override;

    const GhostRecording& recording() const { return recording_; }

private:
    // The frame's parts as drawn, kept each frame and made a pose only when a
    // sample falls between two frames.
    struct Parts {
        sl::Vec3 frame{0.0f};
        sl::Quat frameTurn{1.0f, 0.0f, 0.0f, 0.0f};
        sl::Quat frontTurn{1.0f, 0.0f, 0.0f, 0.0f};
        sl::Quat rearTurn{1.0f, 0.0f, 0.0f, 0.0f};
        float lean = 0.0f;
    };
    Parts currentParts() const;
    static GhostPose poseOf(const Parts& parts);
    GhostPose currentPose() const { return poseOf(currentParts()); }
    void finish();
    void finishOwnCourse(int level, float time);

    BikeController* bike_ = nullptr;
    GhostRecording recording_;
    bool started_ = false;
    bool finished_ = false;
    // The parts and clock of the last frame, to sample between frames.
    Parts lastParts_;
    float lastClock_ = 0.0f;
    bool haveLast_ = false;
};
