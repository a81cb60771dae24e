// A rider that needs no player: it reads the bike's state and the course ahead
// and presses the same driving handlers a player's buttons do (throttle, brake,
// lean back and forward, jump). Every physics step it
//  - looks up the speed it wants here: a plan made once from the course's
//    hints and jump windows, with room to slow down before each slow stretch;
//  - on the ground, feathers the throttle against wheelies and leans to keep
//    the bike parallel to the surface, braking when too fast;
//  - in the air, predicts where the bike comes down and leans so that it meets
//    the landing slope with the rear wheel a little first, and pulls the jump
//    handler when a flight would fall short of the far side.
// When the run ends (the end marker, a crash, or the time limit) it prints one
// line
//   result: level=N finished=0|1 crashed=0|1 coins=K time=S
// and quits the program. Runs after the bike (which sees crashes first) and
// before the level controller (which lowers the finish signal).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/System.h"

#include <functional>
#include <string>
#include <vector>

class Gameplay;

namespace levels {
struct CourseGeometry;
}

namespace scenes {

// Added to the engine (by the app runner for --autopilot) to ask every riding
// scene for an autopilot. `report`, when set, receives the result line instead
// of standard output (a test or benchmark running levels in-process).
struct AutopilotRequest : sl::System {
    std::function<void(const std::string&)> report;
};

class Autopilot : public sl::Behaviour {
public:
    static constexpr float kTimeLimit = 150.0f;  // seconds on the level clock

    Gameplay* gameplay = nullptr;
    int level = 0;
    // Where the result line goes; by default the request's, else standard output.
    std::function<void(const std::string&)> report;

    int executionOrder() const override { return 0; }
    void start() override;
    void update() override;
    void fixedUpdate() override;

    struct Result {
        bool finished = false;
        bool crashed = false;
        int coins = 0;
        float time = 0.0f;
    };
    const Result& result() const { return result_; }
    bool done() const { return done_; }

    // What the rider wants pressed for one physics step.
    struct Controls {
        bool throttle = false;
        bool brake = false;
        bool leanBack = false;
        bool leanForward = false;
        bool jump = false;
    };

private:
    struct State;

    const levels::CourseGeometry* course() const;
    bool riding() const;
    void planSpeeds(const levels::CourseGeometry& course);
    float plannedSpeed(float x) const;
    float plannedPitch(float x) const;
    bool sense(const levels::CourseGeometry& course, State& s) const;
    Controls rideGround(const levels::CourseGeometry& course, const State& s) const;
    Controls rideAir(const levels::CourseGeometry& course, const State& s);
    void press(const Controls& c);
    void setButton(bool pressed, bool& state, void (Gameplay::*down)(), void (Gameplay::*up)());
    void finish();

    Result result_;
    bool done_ = false;
    int crashesAtStart_ = 0;
    float endTime_ = -1.0f;
    Controls held_;
    // Wanted speed (m/s) every kPlanStep metres from planBeginX_.
    std::vector<float> plan_;
    std::vector<float> pitchPlan_;  // wanted nose-up over the slope, degrees
    float planBeginX_ = 0.0f;
    bool planned_ = false;
    float airTime_ = 0.0f;  // seconds since both wheels left the ground
};

}  // namespace scenes
