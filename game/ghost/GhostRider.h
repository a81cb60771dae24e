// The ghost of the level's best run: a see-through copy of the bike and its
// seated rider that rides the stored recording in time with the level clock,
// so the player races their own best. It draws nothing until the clock
// reaches the recording and stays at the line after it; it pushes nothing and
// casts no shadow. The riding scene adds one only when a ghost is stored and
// ghosts are not switched off ("GhostsOff" = 1).
#pragma once

#include "engine/core/Behaviour.h"
#include "game/content/DisplayBike.h"
#include "game/ghost/GhostRecording.h"

#include <string_view>

class GhostRider : public sl::Behaviour {
public:
    // Plays `recording` on `model`; the clock it follows is the level clock
    // unless `ownClock` (a replay from its own start).
    void play(GhostRecording recording, DisplayBike model, sl::Vec3 bodyCentre, bool ownClock = false);

    void update() override;

    const DisplayBike& model() const { return model_; }
    const GhostRecording& recording() const { return recording_; }
    // The level clock the pose follows: a replay's start plus the seconds it has played, or the level clock itself.
    float clock() const;
    bool finished() const;

private:
    void pose(const GhostPose& p);

    GhostRecording recording_;
    DisplayBike model_;
    sl::Vec3 bodyCentre_{0.0f};
    bool ownClock_ = false;
    float playedSeconds_ = 0.0f;
};

// Makes every part of `model` see-through in one pale ghost material.
void makeGhostly(DisplayBike& model);
// Puts `prefix` before the name of every part under the model's root, so its
// "Body" or "Torso" is never mistaken for the ridden bike's by name (scripts).
void prefixPartNames(DisplayBike& model, std::string_view prefix);
