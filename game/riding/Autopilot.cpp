// Units: metres, seconds; angles in degrees, nose up and climbing slopes
// positive. "Pitch" below is the frame's angle less the slope under the bike
// (less any lift the plan asks for), looked a quarter second ahead along its
// rate, so a bike riding parallel to the surface has pitch 0 on a hill as on
// the flat.
//
// Why the rules are what they are (measured on the garage bikes):
//  - The drive pushes at the rear contact, below the centre of mass, so any
//    throttle lifts the front; with the front off the ground only the lean and
//    the rear brake bring it down, and past about 30 degrees the bike's ground
//    probe misses and the lean halves. So the throttle is open only while the
//    pitch stays under a few degrees. The rider leans forward only once the
//    nose rises: his weight forward takes it off the rear tyre, and the drive
//    spins the wheel instead of pushing the bike.
//  - A bike leaves a lip higher and further than a point would: the fork,
//    squeezed on the ramp, springs back as the front wheel leaves. A deck
//    between gaps is short, so jumps onto one are ridden near the slow end of
//    their window and without throttle up the take-off.
//  - A quarter turns the bike up faster than the lean can turn it back in the
//    air, and the curve throws the rider's weight back. So the rider leans
//    forward in its last few metres (earlier would cost the run-up its grip),
//    lets the bike roll up it without throttle, and takes it as fast as the
//    run-up allows.
//  - A front wheel that meets a stair riser or a pipe square on stops dead and
//    the bike goes over the bars; a rear wheel that strikes one kicks the tail
//    up. So both are met slowly with the front lifted by the throttle, and the
//    lift holds until the rear wheel is over.
//  - A wheel locked as a landing meets the ramp throws the rider forward: the
//    speed brake waits until a landing has settled.
//  - The jump handler pushes the frame up at its middle and lifts the nose with
//    it: it is pulled only once the lip's spring-back is over, only when the
//    flight falls short, and never with the nose already high and rising.
#include "game/riding/Autopilot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Angles.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/levels/CourseGeometry.h"
#include "game/content/levels/JumpAnalysis.h"
#include "game/riding/BikeController.h"
#include "game/riding/BodyTrigger.h"
#include "game/riding/Gameplay.h"
#include "game/state/NumberFormat.h"
#include "game/state/SharedFields.h"
#include "game/content/levels/Tags.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

using levels::CourseGeometry;
using levels::SectionType;

// The plan.
constexpr float kPlanStep = 0.5f;            // metres between plan points
constexpr float kCruiseSpeed = 11.0f;        // where the course asks nothing
constexpr float kPlanBraking = 3.0f;         // m/s² the plan allows for slowing down
constexpr float kJumpRunUp = 35.0f;          // metres before a take-off ridden at the jump's speed
constexpr float kLongLandingMargin = 2.5f;   // m/s over a long jump's slowest approach
constexpr float kShortLandingShare = 0.15f;  // how far into a short landing's window to aim
constexpr float kShortWindow = 8.0f;         // m/s: a narrower window lands on something short
constexpr float kQuarterSpeed = 14.5f;       // about all a run-up gives
constexpr float kQuarterLead = 6.0f;        // metres of forward lean before a quarter
constexpr float kStairsPitch = 25.0f;        // front wheel light up a flight of stairs
constexpr float kStairsLead = 1.5f;          // metres before the first riser
constexpr float kStairsSpeed = 6.0f;           // m/s up a flight: one step at a time
constexpr float kObstacleLead = 8.0f;        // metres before a pipe across the line
constexpr float kObstacleLift = 3.0f;        // metres before it with the front wheel up
constexpr float kObstacleTail = 1.5f;        // metres after it, for the rear wheel
constexpr float kObstacleSpeed = 7.0f;
constexpr float kRidingLineHalfWidth = 1.5f; // props nearer the line than this are in the way

// On the ground.
constexpr float kPitchLookAhead = 0.25f;     // seconds of pitch rate added to the pitch
constexpr float kWheelieLimit = 8.0f;        // the throttle closes above this pitch
constexpr float kLeanForwardAbove = 3.0f;
constexpr float kLeanBackBelow = -6.0f;      // the nose is going down
constexpr float kWheelieBrake = 25.0f;       // pitch that asks for the rear brake
constexpr float kRunUpWheelieBrake = 40.0f;  // the same where speed matters
constexpr float kBrakeMargin = 1.5f;         // m/s over the plan before the brake
constexpr float kCoastMargin = 1.0f;         // m/s under the plan before a coast throttles
constexpr float kLiftMargin = 3.0f;          // m/s over the plan the throttle may lift the front
constexpr float kContact = 0.12f;            // a tyre this close to the surface touches it
constexpr float kSettle = 0.5f;              // seconds on the ground after a landing

// In the air.
constexpr float kAirborne = 0.05f;           // seconds off the ground before the air rules apply
constexpr float kLandingNoseUp = 3.0f;       // the rear wheel meets the landing first
constexpr float kAirRateBand = 20.0f;        // degrees per second of slack
constexpr float kMaxAirRate = 180.0f;        // degrees per second asked for at most
constexpr float kSpringBack = 0.15f;         // seconds after the lip before the jump may be pulled
constexpr float kJumpNoseLimit = 30.0f;      // degrees: above it only a falling nose may jump

// Angle of the surface from x0 to x1, or nothing when either end is over a gap.
std::optional<float> surfaceAngleBetween(const CourseGeometry& c, float x0, float x1) {
    const auto a = c.surfaceHeightAt(x0);
    const auto b = c.surfaceHeightAt(x1);
    if (!a || !b || x1 <= x0) return std::nullopt;
    return std::atan2(*b - *a, x1 - x0) * sl::kRadToDeg;
}

// Where a point leaving p with velocity v first meets the surface, and when.
// `shortOfEdge`: it comes down in a pit, into the wall of the far side, or so
// near that side's edge that a wheel would drop in.
struct Flight {
    float x = 0.0f;
    float time = 0.0f;
    bool shortOfEdge = false;
};

Flight predictFlight(const CourseGeometry& c, sl::Vec2 p, sl::Vec2 v) {
    constexpr float dt = 0.01f;
    constexpr int kSteps = 600;
    // Deeper than this under the far edge, the point meets its wall, not its top.
    constexpr float kEdgeDepth = 0.3f;
    Flight f;
    std::optional<float> farEdge;  // where the ground began again after a gap
    for (int i = 0; i < kSteps; ++i) {
        v.y -= levels::kGravity * dt;
        p += v * dt;
        f.time += dt;
        f.x = p.x;
        const auto ground = c.surfaceHeightAt(p.x);
        if (!ground) {
            farEdge.reset();
            f.shortOfEdge = true;  // until solid ground is met
            continue;
        }
        if (f.shortOfEdge && !farEdge) farEdge = p.x;
        if (p.y <= *ground) {
            if (farEdge) f.shortOfEdge = p.y < *ground - kEdgeDepth || p.x < *farEdge + levels::kLandingMargin;
            return f;
        }
        if (p.y < c.profile.floorY) break;
    }
    f.shortOfEdge = true;
    return f;
}

bool landsShort(const levels::Jump& j) { return *j.maxSpeed - *j.minSpeed < kShortWindow; }

// The approach speed the autopilot takes a jump at, inside its window.
float jumpSpeed(const levels::Jump& j, SectionType takeoff) {
    const float lo = *j.minSpeed;
    const float hi = *j.maxSpeed;
    if (landsShort(j)) return lo + kShortLandingShare * (hi - lo);
    const float wanted = takeoff == SectionType::Quarter ? kQuarterSpeed : lo + kLongLandingMargin;
    return std::clamp(wanted, lo, hi - kBrakeMargin);
}

}  // namespace

// What the rider reads off the bike each physics step.
struct Autopilot::State {
    sl::Vec2 position{0.0f};      // frame centre
    sl::Vec2 velocity{0.0f};
    float speed = 0.0f;
    float angle = 0.0f;           // frame, nose up
    float rate = 0.0f;            // degrees per second, nose up
    sl::Vec2 rearWheel{0.0f};     // axles
    sl::Vec2 frontWheel{0.0f};
    sl::Vec2 rearVelocity{0.0f};
    float wheelRadius = 0.34f;
    float rearClearance = 0.0f;   // tyre to surface; large over a gap
    float frontClearance = 0.0f;
    bool rearDown = false;
    bool frontDown = false;
    float slope = 0.0f;           // of the surface under the bike
    float slopeRate = 0.0f;       // degrees per second the slope turns under the moving bike
    bool onTakeoff = false;       // a wheel on a kicker or quarter
};

void Autopilot::start() {
    crashesAtStart_ = BodyTriggerStatics::failcrash;
    if (request) {
        if (!report) report = request->report;
        quitWhenDone_ = request->quitWhenDone;
        progress_ = request->progress;
    }
    if (!report) report = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
}

const levels::CourseGeometry* Autopilot::course() const { return courseShape ? courseShape() : nullptr; }

bool Autopilot::riding() const {
    return !done_ && endTime_ < 0.0f && gameplay && BikeControllerStatics::isControllable && gameplay->ControllerCanvas &&
           gameplay->ControllerCanvas->activeInHierarchy();
}

void Autopilot::update() {
    if (done_) return;
    if (BodyTriggerStatics::finish && !result_.finished) {
        result_.finished = true;
        result_.time = timerStatics::tmer;
        endTime_ = static_cast<float>(time().time) + 0.5f;
    }
    if (BodyTriggerStatics::failcrash > crashesAtStart_ && !result_.crashed) {
        result_.crashed = true;
        result_.time = timerStatics::tmer;
        endTime_ = static_cast<float>(time().time) + 0.5f;
    }
    if (endTime_ < 0.0f && timerStatics::tmer > kTimeLimit) {
        result_.time = timerStatics::tmer;
        endTime_ = static_cast<float>(time().time);
    }
    if (progress_ && endTime_ < 0.0f && timerStatics::tmer >= nextProgress_) {
        nextProgress_ = std::floor(timerStatics::tmer) + 1.0f;
        report("ride: x=" + formatF1(result_.x));
    }
    if (endTime_ >= 0.0f) {
        press(Controls{});
        if (time().time >= endTime_) finish();
    }
}

// --- The plan ---------------------------------------------------------------------------

void Autopilot::plan(const CourseGeometry& c) {
    planBeginX_ = c.profile.beginX;
    const auto samples = static_cast<size_t>((c.profile.endX - planBeginX_) / kPlanStep) + 2;
    plan_.assign(samples, PlanPoint{kCruiseSpeed});
    for (const auto& h : c.hints) {
        if (h.speed) over(h.beginX, h.endX, [&](PlanPoint& p) { p.speed = *h.speed; });
    }
    planJumps(c);
    planLifts(c);
    // Slow down in time for every slow stretch, but not for what lies beyond a
    // gap: the bike flies over that.
    for (size_t i = samples - 1; i-- > 0;) {
        const float x = planBeginX_ + static_cast<float>(i + 1) * kPlanStep;
        if (!c.surfaceHeightAt(x)) continue;
        const float next = plan_[i + 1].speed;
        plan_[i].speed = std::min(plan_[i].speed, std::sqrt(next * next + 2.0f * kPlanBraking * kPlanStep));
    }
}

std::pair<size_t, size_t> Autopilot::planSpan(float x0, float x1) const {
    auto index = [this](float x) {
        return std::min(plan_.size() - 1, static_cast<size_t>(std::max(0.0f, (x - planBeginX_) / kPlanStep)));
    };
    return {index(x0), index(x1)};
}

void Autopilot::planJumps(const CourseGeometry& c) {
    float lastLanding = c.profile.beginX;
    for (const auto& j : c.jumps) {
        if (!j.minSpeed || !j.maxSpeed) continue;
        const auto& takeoff = c.profile.spans[static_cast<size_t>(j.gapSection) - 1];
        const float speed = jumpSpeed(j, takeoff.type);
        // A run-up begins no earlier than the last jump came down.
        over(std::max(takeoff.begin.x - kJumpRunUp, lastLanding), j.lip.x, [&](PlanPoint& p) {
            p.speed = speed;
            p.runUp = true;
        });
        lastLanding = j.gapEndX;
        if (landsShort(j)) over(takeoff.begin.x, j.lip.x, [](PlanPoint& p) { p.coast = true; });
        if (takeoff.type == SectionType::Quarter) {
            over(takeoff.begin.x - kQuarterLead, j.lip.x, [](PlanPoint& p) { p.forward = true; });
            over(takeoff.begin.x, j.lip.x, [](PlanPoint& p) { p.coast = true; });
        }
    }
}

void Autopilot::planLifts(const CourseGeometry& c) {
    // Up a flight of stairs the front wheel rides light, so it rises onto each
    // step instead of stopping against it.
    for (const auto& span : c.profile.spans) {
        if (span.type != SectionType::Stairs || span.end.y <= span.begin.y) continue;
        over(span.begin.x - kStairsLead, span.end.x, [](PlanPoint& p) {
            p.pitch = kStairsPitch;
            p.speed = std::min(p.speed, kStairsSpeed);
        });
    }
    // A pipe across the line: slowly, and with the front up until the rear
    // wheel is over too.
    for (const auto& prop : c.props) {
        const bool obstacle = tags::isCrashProp(prop.tag);
        const auto ground = c.surfaceHeightAt(prop.position.x);
        const bool onLine =
            std::abs(prop.position.z) < kRidingLineHalfWidth && ground && prop.position.y >= *ground - 0.01f;
        if (!obstacle || !onLine) continue;
        const float half = 0.5f * prop.size.x;
        over(prop.position.x - half - kObstacleLead, prop.position.x + half + kObstacleTail,
             [](PlanPoint& p) { p.speed = std::min(p.speed, kObstacleSpeed); });
        over(prop.position.x - half - kObstacleLift, prop.position.x + half + kObstacleTail,
             [](PlanPoint& p) { p.pitch = kStairsPitch; });
    }
}

const Autopilot::PlanPoint& Autopilot::planAt(float x) const {
    const auto i = static_cast<long>((x - planBeginX_) / kPlanStep);
    return plan_[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(plan_.size()) - 1))];
}

// --- Riding -----------------------------------------------------------------------------

bool Autopilot::sense(const CourseGeometry& c, State& s) const {
    BikeController* bike = gameplay->BK.get();
    sl::Rigidbody* body = bike ? bike->body.get() : nullptr;
    sl::Rigidbody* rear = bike ? bike->rearWheel.get() : nullptr;
    sl::Rigidbody* front = bike ? bike->frontWheel.get() : nullptr;
    if (!body || !rear || !front) return false;
    const sl::Vec3 p = body->transform().position();
    const sl::Vec3 v = body->velocity();
    s.position = {p.x, p.y};
    s.velocity = {v.x, v.y};
    s.speed = glm::length(s.velocity);
    s.angle = sl::deltaAngle(0.0f, body->transform().eulerAngles().z);
    s.rate = body->angularVelocity().z * sl::kRadToDeg;
    if (const auto* tyre = rear->gameObject().getComponentInChildren<sl::CylinderCollider>()) s.wheelRadius = tyre->radius;
    s.rearVelocity = {rear->velocity().x, rear->velocity().y};
    auto wheel = [&](const sl::Rigidbody& w, sl::Vec2& at, float& clearance) {
        const sl::Vec3 q = w.transform().position();
        at = {q.x, q.y};
        const auto ground = c.surfaceHeightAt(q.x);
        clearance = ground ? q.y - s.wheelRadius - *ground : 100.0f;
    };
    wheel(*rear, s.rearWheel, s.rearClearance);
    wheel(*front, s.frontWheel, s.frontClearance);
    s.rearDown = s.rearClearance < kContact;
    s.frontDown = s.frontClearance < kContact;
    const float mid = 0.5f * (s.rearWheel.x + s.frontWheel.x);
    s.slope = surfaceAngleBetween(c, mid - 0.7f, mid + 0.7f).value_or(0.0f);
    const auto ahead = surfaceAngleBetween(c, mid - 0.2f, mid + 1.2f);
    const auto behind = surfaceAngleBetween(c, mid - 1.2f, mid + 0.2f);
    if (ahead && behind) s.slopeRate = (*ahead - *behind) * s.velocity.x;
    for (float x : {s.rearWheel.x, s.frontWheel.x}) {
        const int section = c.profile.sectionAt(x);
        if (section < 0) continue;
        const auto& span = c.profile.spans[static_cast<size_t>(section)];
        s.onTakeoff = s.onTakeoff || span.type == SectionType::Kicker || span.type == SectionType::Quarter;
        // Down a flight of steps the bike rides level from tread to tread (or
        // flies over them), not along the line of their edges.
        if (span.type == SectionType::Stairs && span.end.y < span.begin.y) s.slope = s.slopeRate = 0.0f;
    }
    return true;
}

void Autopilot::fixedUpdate() {
    if (!riding()) return;
    const CourseGeometry* c = course();
    if (!c) return;
    if (plan_.empty()) plan(*c);
    State s;
    if (!sense(*c, s)) return;
    result_.x = s.position.x;
    const bool airborne = !s.rearDown && !s.frontDown;
    airTime_ = airborne ? airTime_ + time().deltaTime : 0.0f;
    groundTime_ = airborne ? 0.0f : groundTime_ + time().deltaTime;
    const Controls controls = airTime_ > kAirborne ? rideAir(*c, s) : rideGround(s);
    log(*c, s, controls);
    press(controls);
    ++steps_;
}

Autopilot::Controls Autopilot::rideGround(const State& s) const {
    Controls out;
    const PlanPoint& here = planAt(s.position.x);
    const float level = s.angle - s.slope + (s.rate - s.slopeRate) * kPitchLookAhead;
    const float pitch = level - here.pitch;
    // Where the front must rise, the throttle is what lifts it: it may work a
    // little over the planned speed.
    const float allowed = here.pitch > 0.0f ? here.speed + kLiftMargin : here.speed;
    const bool driving = s.speed < allowed && !(here.coast && s.speed > here.speed - kCoastMargin);
    out.throttle = driving && pitch < kWheelieLimit;
    // Leaning forward on a quarter's approach, the rider gives way only to a
    // nose that is really going down.
    out.leanBack = pitch < (here.forward ? 2.0f * kLeanBackBelow : kLeanBackBelow);
    out.leanForward = !out.leanBack && (here.forward || pitch > kLeanForwardAbove);
    // The rear brake is the other cure for a wheelie: the locked wheel drags
    // back below the centre of mass and so pulls the nose down. Never on a
    // take-off, and where speed matters only for a wheelie about to go over.
    const bool wheelie = pitch > (here.runUp ? kRunUpWheelieBrake : kWheelieBrake) && s.rearDown && !s.frontDown &&
                         !s.onTakeoff;
    // Too fast: the brake, but not while a landing settles: a front wheel
    // locked as it meets the ramp throws the rider over the bars.
    const bool settled = groundTime_ > kSettle;
    out.brake = wheelie || (settled && s.speed > here.speed + kBrakeMargin && level > kLeanBackBelow && s.frontDown);
    return out;
}

Autopilot::Controls Autopilot::rideAir(const CourseGeometry& c, const State& s) const {
    Controls out;
    // The rear tyre is the last part of the bike over a pit.
    const Flight f = predictFlight(c, s.rearWheel - sl::Vec2(0.0f, s.wheelRadius), s.rearVelocity);
    out.jump = f.shortOfEdge && airTime_ > kSpringBack && (s.angle < kJumpNoseLimit || s.rate < 0.0f);
    const float landing = surfaceAngleBetween(c, f.x - 0.8f, f.x + 0.8f).value_or(s.slope);
    const float target = landing + kLandingNoseUp;
    const float wantedRate = std::clamp((target - s.angle) / std::max(f.time - 0.1f, 0.25f), -kMaxAirRate, kMaxAirRate);
    out.leanForward = s.rate > wantedRate + kAirRateBand;
    out.leanBack = s.rate < wantedRate - kAirRateBand;
    return out;
}

void Autopilot::log(const CourseGeometry& c, const State& s, const Controls& k) const {
    // Ten lines a second: enough to follow a ride, few enough to read.
    constexpr unsigned kStepsPerLine = 5;
    if (steps_ % kStepsPerLine != 0) return;
    sl::logDebug("autopilot section={} t={:.2f} x={:.2f} y={:.2f} v=({:.2f},{:.2f}) angle={:.1f} rate={:.0f} "
                 "slope={:.1f} clearance=({:.2f},{:.2f}) air={:.2f} plan={:.1f} buttons={}{}{}{}{}",
                 c.profile.sectionAt(s.position.x), timerStatics::tmer, s.position.x, s.position.y, s.velocity.x,
                 s.velocity.y, s.angle, s.rate, s.slope, s.rearClearance, s.frontClearance, airTime_, planAt(s.position.x).speed,
                 k.throttle ? 'T' : '-', k.brake ? 'B' : '-', k.leanBack ? '<' : '-', k.leanForward ? '>' : '-',
                 k.jump ? 'J' : '-');
}

void Autopilot::press(const Controls& c) {
    // Releases first: letting go of one lean also lets go of the shared posture flag.
    if (!c.leanBack) setButton(false, held_.leanBack, &Gameplay::LeftDown, &Gameplay::LeftUp);
    if (!c.leanForward) setButton(false, held_.leanForward, &Gameplay::RightDown, &Gameplay::RightUp);
    setButton(c.throttle, held_.throttle, &Gameplay::RaceDown, &Gameplay::RaceUp);
    setButton(c.brake, held_.brake, &Gameplay::BrakeDown, &Gameplay::BrakeUp);
    if (c.leanBack) setButton(true, held_.leanBack, &Gameplay::LeftDown, &Gameplay::LeftUp);
    if (c.leanForward) setButton(true, held_.leanForward, &Gameplay::RightDown, &Gameplay::RightUp);
    // The handler itself refuses a second jump until it has re-armed.
    if (c.jump && gameplay) gameplay->JumpClick();
}

void Autopilot::setButton(bool pressed, bool& state, void (Gameplay::*down)(), void (Gameplay::*up)()) {
    if (pressed == state || !gameplay) return;
    state = pressed;
    (gameplay->*(pressed ? down : up))();
}

void Autopilot::finish() {
    done_ = true;
    result_.coins = BodyTriggerStatics::Coincount / BodyTrigger::kPointsPerCoin;
    char line[192];
    std::snprintf(line, sizeof line, "result: level=%d finished=%d crashed=%d coins=%d time=%s x=%s", level,
                  result_.finished ? 1 : 0, result_.crashed ? 1 : 0, result_.coins, formatF1(result_.time).c_str(),
                  formatF1(result_.x).c_str());
    report(line);
    if (quitWhenDone_) engine().requestQuit();
}

