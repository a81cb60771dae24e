// The game standing still behind a full-screen ad, as a phone's game does while
// an ad covers it: game time stops (time scale 0, so physics, delayed calls,
// routines and the level clock wait), fingers and buttons held on the game's
// interface are let go without a click, as when the window loses focus, the
// keyboard focus leaves the game's widgets, the keyboard and gamepad no longer
// reach the game (Input::setHeldForCover: only the ad's own controls can be
// reached and pressed), and the game's sounds are muted. All of it comes back
// when the ad closes.
//
// Invariants: between begin() and end() the time scale reads 0 after every
// hold(). end() puts back the time scale the game had when the ad began, or the
// last one the game set while it showed (a pause button, a scene starting under
// the ad), so the game carries on exactly as it asked. A pause that is not
// active does nothing.
#pragma once

#include <optional>

namespace sl {
class Engine;
}

namespace ads {

class FullScreenPause {
public:
    void begin(sl::Engine& engine);
    // Once a frame while the ad shows: keeps the game still.
    void hold(sl::Engine& engine);
    void end(sl::Engine& engine);
    bool active() const { return resumeScale_.has_value(); }

private:
    std::optional<float> resumeScale_;  // the time scale to put back
};

}  // namespace ads
