// A rider that needs no player: it reads the bike's state and the course ahead
// and presses the same driving handlers a player's buttons do (throttle, brake,
// lean back and forward). It keeps to the course's advised speeds, takes jumps
// at their recommended approach speed, and levels the bike in the air to the
// slope it will land on. When the run ends (the end marker, a crash, or the
// time limit) it prints one line
//   result: level=N finished=0|1 crashed=0|1 coins=K time=S
// and quits the program. Runs after the bike (which sees crashes first) and
// before the level controller (which lowers the finish signal).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/System.h"

#include <functional>
#include <string>

class Gameplay;

namespace levels {
struct CourseGeometry;
}

namespace scenes {

// Added to the engine (by the app runner for --autopilot) to ask every riding
// scene for an autopilot.
struct AutopilotRequest : sl::System {};

class Autopilot : public sl::Behaviour {
public:
    static constexpr float kTimeLimit = 150.0f;  // seconds on the level clock

    Gameplay* gameplay = nullptr;
    int level = 0;
    // Where the result line goes; by default standard output.
    std::function<void(const std::string&)> report;

    int executionOrder() const override { return 0; }
    void start() override;
    void update() override;

    struct Result {
        bool finished = false;
        bool crashed = false;
        int coins = 0;
        float time = 0.0f;
    };
    const Result& result() const { return result_; }
    bool done() const { return done_; }

private:
    const levels::CourseGeometry* course() const;
    void drive(const levels::CourseGeometry& course);
    void setButton(bool pressed, bool& state, void (Gameplay::*down)(), void (Gameplay::*up)());
    void finish();

    Result result_;
    bool done_ = false;
    int crashesAtStart_ = 0;
    float endTime_ = -1.0f;
    bool throttle_ = false, brake_ = false, leanBack_ = false, leanForward_ = false;
};

}  // namespace scenes
