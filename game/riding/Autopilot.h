// A rider that needs no player: it reads the bike's state and the course ahead
// and presses the same driving handlers a player's buttons do (throttle, brake,
// lean back and forward, jump). It never moves the bike itself. Once per
// physics step it
//  - looks up what the course asks for here: a plan made at the first step
//    from the ride hints, the jump windows, the quarters and the stairs, with
//    room to slow down before every slow stretch;
//  - on the ground, feathers the throttle against wheelies, keeps the bike
//    parallel to the surface with the leans and the rear brake, and brakes
//    when too fast;
//  - in the air, predicts where the rear tyre comes down and turns the bike
//    towards the landing slope, and pulls the jump handler when the flight
//    would fall short of the far side.
// When the run ends (the end marker, a crash, or the time limit) it reports one
// line
//   result: level=N finished=0|1 crashed=0|1 coins=K time=S x=X
// (X: where along the course the bike last was while ridden, metres, so a
// ride that ends short says where) and quits the program, unless asked to let the game go on (a script that
// checks the panels opened after the run). Its update runs after the bike's (which sees crashes
// first) and before the level controller's (which lowers the finish signal).
#pragma once

#include "engine/core/Behaviour.h"

#include <functional>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class Gameplay;

namespace levels {
struct CourseGeometry;
}

// Handed to the scene builders (by the app runner for --autopilot) to ask
// every riding scene for an autopilot; its owner keeps it for longer than the
// scenes. `report`, when set, receives the result line in place of standard
// output (tests and benchmarks that run levels in-process).
struct AutopilotRequest {
    std::function<void(const std::string&)> report;
    bool quitWhenDone = true;
    // Also a line "ride: x=X" at every second of the level clock, for a
    // parent that shows how far a ride it started has come (a course's proof).
    bool progress = false;
};

class Autopilot : public sl::Behaviour {
public:
    static constexpr float kTimeLimit = 150.0f;  // seconds on the level clock

    Gameplay* gameplay = nullptr;
    const AutopilotRequest* request = nullptr;  // what asked for it; none asks for nothing more
    int level = 0;
    // The ridden course's shape (advised speeds, jumps, landings), handed in by
    // the scene that built it; none until the course is built.
    std::function<const levels::CourseGeometry*()> courseShape;
    // Where the result line goes: this, else the request's, else standard output.
    std::function<void(const std::string&)> report;

    int executionOrder() const override { return 0; }
    void start() override;
    void update() override;
    void fixedUpdate() override;

    struct Result {
        bool finished = false;
        bool crashed = false;
        int coins = 0;
        float time = 0.0f;  // level clock when the run ended, seconds
        float x = 0.0f;     // the bike's last place while ridden
    };
    const Result& result() const { return result_; }
    bool done() const { return done_; }

private:
    struct State;

    // The buttons wanted down for one physics step.
    struct Controls {
        bool throttle = false;
        bool brake = false;
        bool leanBack = false;
        bool leanForward = false;
        bool jump = false;
    };

    // What the course asks for at one place.
    struct PlanPoint {
        float speed = 0.0f;     // m/s
        float pitch = 0.0f;     // nose up over the slope, degrees
        bool forward = false;   // the rider's weight held over the bars
        bool coast = false;     // no throttle unless well under `speed`
        bool runUp = false;     // the approach to a jump: keep the speed up
    };

    const levels::CourseGeometry* course() const;
    bool riding() const;
    void plan(const levels::CourseGeometry& course);
    void planJumps(const levels::CourseGeometry& course);
    void planLifts(const levels::CourseGeometry& course);
    // The first and last plan points from x0 to x1.
    std::pair<size_t, size_t> planSpan(float x0, float x1) const;
    template <class Apply>
    void over(float x0, float x1, Apply apply) {
        const auto [first, last] = planSpan(x0, x1);
        for (size_t i = first; i <= last; ++i) apply(plan_[i]);
    }
    const PlanPoint& planAt(float x) const;
    bool sense(const levels::CourseGeometry& course, State& s) const;
    Controls rideGround(const State& s) const;
    Controls rideAir(const levels::CourseGeometry& course, const State& s) const;
    void log(const levels::CourseGeometry& course, const State& s, const Controls& c) const;
    void press(const Controls& c);
    void setButton(bool pressed, bool& state, void (Gameplay::*down)(), void (Gameplay::*up)());
    void finish();

    Result result_;
    bool done_ = false;
    bool quitWhenDone_ = true;
    bool progress_ = false;
    float nextProgress_ = 1.0f;  // level clock of the next progress line
    int crashesAtStart_ = 0;
    float endTime_ = -1.0f;
    Controls held_;
    // The course's asks every kPlanStep metres from planBeginX_; empty until
    // the first physics step with a course.
    std::vector<PlanPoint> plan_;
    float planBeginX_ = 0.0f;
    float airTime_ = 0.0f;     // seconds since both wheels left the ground
    float groundTime_ = 0.0f;  // seconds since a wheel last touched down
    unsigned steps_ = 0;    // physics steps ridden, for the debug log's pace
};

