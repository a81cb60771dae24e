// Units: metres, seconds; angles in degrees, nose up and climbing slopes
// positive. "Pitch" below is the frame's angle less the slope under the bike,
// so a bike riding parallel to the surface has pitch 0 on a hill as on the flat.
//
// Why the rules are what they are:
//  - The drive pushes at the rear contact, below the centre of mass, so any
//    throttle lifts the front; with the front off the ground nothing but the
//    lean holds it, and past about 30 degrees the bike's ground probe misses
//    and the lean halves. So the throttle is only open while the pitch, looked
//    a little ahead along its rate, stays under a few degrees.
//  - A flight is short and the lean in the air is weak, so the bike steers a
//    rate towards the landing slope from the moment it leaves the lip, not an
//    angle at the last moment.
#include "game/scenes/Autopilot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Angles.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/levels/JumpAnalysis.h"
#include "game/riding/BikeController.h"
#include "game/riding/Gameplay.h"
#include "game/scenes/LevelCourse.h"
#include "game/state/NumberFormat.h"
#include "game/state/SharedFields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace scenes {

namespace {

using levels::CourseGeometry;
using levels::RideHint;
using levels::SectionType;

constexpr float kPlanStep = 0.5f;          // metres between plan samples
constexpr float kCruiseSpeed = 11.0f;      // where the course asks nothing
constexpr float kPlanBraking = 3.0f;       // m/s² the plan allows for slowing down
constexpr float kJumpRunUp = 35.0f;        // metres before a take-off ridden at the jump's speed
constexpr float kRidingLineHalfWidth = 1.5f;  // props nearer the line than this are in the way
constexpr float kStackApproach = 3.0f;     // metres before a stack ridden at kStackSpeed
float tune(const char* name, float value) { const char* v = getenv(name); return v ? static_cast<float>(atof(v)) : value; }
const float kStackSpeed = tune("SS", 2.5f);
const float kStackPitch = tune("SP", 22.0f);       // front wheel up: the stack is struck high and tips
constexpr float kPitchLookAhead = 0.25f;   // seconds of pitch rate added to the pitch
constexpr float kWheelieLimit = 5.0f;      // the throttle closes above this pitch
constexpr float kLeanForwardAbove = 3.0f;  // pitch that asks for the forward lean
constexpr float kLeanBackBelow = -6.0f;    // pitch that asks for the back lean
constexpr float kBrakeMargin = 1.5f;       // m/s over the plan before the brake
constexpr float kContact = 0.12f;          // a wheel this close to the surface touches it
constexpr float kLandingNoseUp = 3.0f;     // the rear wheel meets the landing first
constexpr float kAirRateBand = 20.0f;      // degrees per second of slack in the air

// Angle of the surface from x0 to x1, or nothing when either end is over a gap.
std::optional<float> surfaceAngleBetween(const CourseGeometry& c, float x0, float x1) {
    const auto a = c.surfaceHeightAt(x0);
    const auto b = c.surfaceHeightAt(x1);
    if (!a || !b || x1 <= x0) return std::nullopt;
    return std::atan2(*b - *a, x1 - x0) * sl::kRadToDeg;
}

// Where a point leaving p with velocity v first meets the surface (or the
// floor of a pit), and when.
struct Flight {
    float x = 0.0f;
    float time = 0.0f;
    bool intoPit = false;
};

Flight predictFlight(const CourseGeometry& c, sl::Vec2 p, sl::Vec2 v) {
    constexpr float dt = 0.01f;
    Flight f;
    for (int i = 0; i < 600; ++i) {
        v.y -= levels::kGravity * dt;
        p += v * dt;
        f.time += dt;
        f.x = p.x;
        if (auto ground = c.surfaceHeightAt(p.x); ground && p.y <= *ground) return f;
        if (p.y < c.profile.floorY) break;
    }
    f.intoPit = true;
    return f;
}

// The approach speed the autopilot takes a jump at: inside the window, with
// room above its slow end for the speed lost climbing the take-off.
float jumpSpeed(const levels::Jump& j) {
    const float lo = *j.minSpeed;
    const float hi = *j.maxSpeed;
    return std::clamp(lo + 3.0f, lo + 0.5f * std::min(3.0f, hi - lo), hi - 1.5f);
}

}  // namespace

// What the rider reads off the bike each physics step.
struct Autopilot::State {
    sl::Vec2 position{0.0f};   // frame centre
    sl::Vec2 velocity{0.0f};
    float speed = 0.0f;
    float angle = 0.0f;        // frame, nose up
    float rate = 0.0f;         // degrees per second, nose up
    sl::Vec2 rearWheel{0.0f};
    sl::Vec2 frontWheel{0.0f};
    float rearClearance = 0.0f;   // tyre to surface; large over a gap
    float frontClearance = 0.0f;
    bool rearDown = false;
    bool frontDown = false;
    float slope = 0.0f;        // under the bike
};

void Autopilot::start() {
    crashesAtStart_ = BodyTriggerStatics::failcrash;
    if (!report) {
        if (auto* request = engine().findSystem<AutopilotRequest>(); request && request->report) report = request->report;
    }
    if (!report) report = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
}

const levels::CourseGeometry* Autopilot::course() const {
    if (!gameplay || level < 0 || level >= static_cast<int>(gameplay->Levels.size())) return nullptr;
    sl::GameObject* entry = gameplay->Levels[static_cast<size_t>(level)];
    auto* lc = entry ? entry->getComponent<LevelCourse>() : nullptr;
    return lc ? lc->geometry() : nullptr;
}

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
    if (endTime_ >= 0.0f) {
        press(Controls{});
        if (time().time >= endTime_) finish();
    }
}

// --- The speed plan ---------------------------------------------------------------------

void Autopilot::planSpeeds(const CourseGeometry& c) {
    planned_ = true;
    planBeginX_ = c.profile.beginX;
    const auto samples = static_cast<size_t>((c.profile.endX - planBeginX_) / kPlanStep) + 2;
    plan_.assign(samples, kCruiseSpeed);
    pitchPlan_.assign(samples, 0.0f);
    auto index = [&](float x) { return std::min(samples - 1, static_cast<size_t>(std::max(0.0f, (x - planBeginX_) / kPlanStep))); };
    auto fill = [&](float x0, float x1, float speed) {
        const auto i0 = static_cast<size_t>(std::max(0.0f, (x0 - planBeginX_) / kPlanStep));
        const auto i1 = std::min(samples, static_cast<size_t>(std::max(0.0f, (x1 - planBeginX_) / kPlanStep)) + 1);
        for (size_t i = i0; i < i1; ++i) plan_[i] = speed;
    };
    for (const auto& h : c.hints) {
        if (h.speed) fill(h.beginX, h.endX, *h.speed);
    }
    for (const auto& j : c.jumps) {
        if (!j.minSpeed || !j.maxSpeed) continue;
        const auto& takeoff = c.profile.spans[static_cast<size_t>(j.gapSection) - 1];
        fill(takeoff.begin.x - kJumpRunUp, j.lip.x, jumpSpeed(j));
    }
    // Stacks on the line stand fixed until the bike touches them: meet them
    // slowly, so the bike pushes them over instead of standing on its nose.
    for (const auto& prop : c.props) {
        const bool stack = prop.tag == "rigidon" || prop.tag == "rigidon1";
        if (!stack || std::abs(prop.position.z) > kRidingLineHalfWidth) continue;
        const float half = 0.5f * prop.size.x;
        fill(prop.position.x - half - kStackApproach, prop.position.x + half + 1.0f, kStackSpeed);
        for (float x = prop.position.x - half - kStackApproach; x < prop.position.x + half; x += kPlanStep)
            pitchPlan_[index(x)] = kStackPitch;
    }
    // Slow down in time for every slow stretch.
    for (size_t i = samples - 1; i-- > 0;) {
        plan_[i] = std::min(plan_[i], std::sqrt(plan_[i + 1] * plan_[i + 1] + 2.0f * kPlanBraking * kPlanStep));
    }
}

float Autopilot::plannedSpeed(float x) const {
    if (plan_.empty()) return kCruiseSpeed;
    const auto i = static_cast<long>((x - planBeginX_) / kPlanStep);
    return plan_[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(plan_.size()) - 1))];
}

float Autopilot::plannedPitch(float x) const {
    if (pitchPlan_.empty()) return 0.0f;
    const auto i = static_cast<long>((x - planBeginX_) / kPlanStep);
    return pitchPlan_[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(pitchPlan_.size()) - 1))];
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
    auto wheel = [&](sl::Rigidbody& w, sl::Vec2& at, float& clearance) {
        const sl::Vec3 q = w.transform().position();
        at = {q.x, q.y};
        const auto* tyre = w.gameObject().getComponentInChildren<sl::CylinderCollider>();
        const float radius = tyre ? tyre->radius : 0.34f;
        const auto ground = c.surfaceHeightAt(q.x);
        clearance = ground ? q.y - radius - *ground : 100.0f;
    };
    wheel(*rear, s.rearWheel, s.rearClearance);
    wheel(*front, s.frontWheel, s.frontClearance);
    s.rearDown = s.rearClearance < kContact;
    s.frontDown = s.frontClearance < kContact;
    const float mid = 0.5f * (s.rearWheel.x + s.frontWheel.x);
    s.slope = surfaceAngleBetween(c, mid - 0.7f, mid + 0.7f).value_or(0.0f);
    return true;
}

void Autopilot::fixedUpdate() {
    if (!riding()) return;
    const CourseGeometry* c = course();
    if (!c) return;
    if (!planned_) planSpeeds(*c);
    State s;
    if (!sense(*c, s)) return;
    const bool airborne = !s.rearDown && !s.frontDown;
    airTime_ = airborne ? airTime_ + time().deltaTime : 0.0f;
    const Controls controls = airTime_ > 0.05f ? rideAir(*c, s) : rideGround(*c, s);
    if (time().frameCount % 3 == 0) {
        sl::logDebug("pilot t={:.2f} x={:.2f} y={:.2f} v=({:.2f},{:.2f}) a={:.1f} w={:.0f} slope={:.1f} clr=({:.2f},{:.2f}) "
                     "want={:.1f} air={} T{}B{}L{}F{}J{}",
                     timerStatics::tmer, s.position.x, s.position.y, s.velocity.x, s.velocity.y, s.angle, s.rate, s.slope,
                     s.rearClearance, s.frontClearance, plannedSpeed(s.position.x), airborne, controls.throttle,
                     controls.brake, controls.leanBack, controls.leanForward, controls.jump);
    }
    press(controls);
    if (const char* tag = getenv("PILOT_PROBE"); tag && time().frameCount % 5 == 0) {
        sl::logInfo("probe count {}", engine().findAllWithTag(tag).size());
        for (sl::GameObject* o : engine().findAllWithTag(tag)) {
            auto* rb = o->getComponent<sl::Rigidbody>();
            sl::logInfo("probe {} rb={} kin={} pos=({:.2f},{:.2f}) v=({:.2f},{:.2f})", o->name(), rb != nullptr, rb && rb->isKinematic(),
                        o->transform().position().x, o->transform().position().y, rb ? rb->velocity().x : 0.f, rb ? rb->velocity().y : 0.f);
        }
    }
}

Autopilot::Controls Autopilot::rideGround(const CourseGeometry& /*c*/, const State& s) const {
    Controls out;
    const float wanted = plannedSpeed(s.position.x);
    const float pitch = s.angle - s.slope - plannedPitch(s.position.x) + s.rate * kPitchLookAhead;
    out.throttle = s.speed < wanted && pitch < kWheelieLimit;
    out.leanForward = pitch > kLeanForwardAbove;
    out.leanBack = pitch < kLeanBackBelow;
    out.brake = s.speed > wanted + kBrakeMargin && pitch > kLeanBackBelow && s.frontDown;
    return out;
}

Autopilot::Controls Autopilot::rideAir(const CourseGeometry& c, const State& s) {
    Controls out;
    // The wheels hang about half a metre under the frame's centre.
    const sl::Vec2 low = 0.5f * (s.rearWheel + s.frontWheel) - sl::Vec2(0.0f, 0.34f);
    const Flight f = predictFlight(c, low, s.velocity);
    if (f.intoPit) out.jump = true;
    const float landing = surfaceAngleBetween(c, f.x - 0.8f, f.x + 0.8f).value_or(s.slope);
    const float target = landing + kLandingNoseUp;
    const float wantedRate = std::clamp((target - s.angle) / std::max(f.time - 0.1f, 0.25f), -180.0f, 180.0f);
    out.leanForward = s.rate > wantedRate + kAirRateBand;
    out.leanBack = s.rate < wantedRate - kAirRateBand;
    return out;
}

void Autopilot::press(const Controls& c) {
    // Releases first: letting go of one lean also lets go of the shared posture flag.
    if (!c.leanBack) setButton(false, held_.leanBack, &Gameplay::LeftDown, &Gameplay::LeftUp);
    if (!c.leanForward) setButton(false, held_.leanForward, &Gameplay::RightDown, &Gameplay::RightUp);
    setButton(c.throttle, held_.throttle, &Gameplay::RaceDown, &Gameplay::RaceUp);
    setButton(c.brake, held_.brake, &Gameplay::BrakeDown, &Gameplay::BrakeUp);
    if (c.leanBack) setButton(true, held_.leanBack, &Gameplay::LeftDown, &Gameplay::LeftUp);
    if (c.leanForward) setButton(true, held_.leanForward, &Gameplay::RightDown, &Gameplay::RightUp);
    if (c.jump && gameplay) gameplay->JumpClick();
}

void Autopilot::setButton(bool pressed, bool& state, void (Gameplay::*down)(), void (Gameplay::*up)()) {
    if (pressed == state || !gameplay) return;
    state = pressed;
    (gameplay->*(pressed ? down : up))();
}

void Autopilot::finish() {
    done_ = true;
    result_.coins = BodyTriggerStatics::Coincount / 5;
    char line[160];
    std::snprintf(line, sizeof line, "result: level=%d finished=%d crashed=%d coins=%d time=%s", level,
                  result_.finished ? 1 : 0, result_.crashed ? 1 : 0, result_.coins, formatF1(result_.time).c_str());
    report(line);
    engine().requestQuit();
}

}  // namespace scenes
