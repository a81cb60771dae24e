#include "game/scenes/Autopilot.h"

#include "engine/core/Engine.h"
#include "engine/math/Angles.h"
#include "engine/physics/Rigidbody.h"
#include "game/riding/BikeController.h"
#include "game/riding/Gameplay.h"
#include "game/scenes/LevelCourse.h"
#include "game/state/NumberFormat.h"
#include "game/state/SharedFields.h"

#include <cmath>
#include <cstdio>

namespace scenes {

namespace {

// Slope of the riding surface around x, degrees (positive climbs); 0 off the course.
float slopeAt(const levels::CourseGeometry& c, float x, float span = 1.0f) {
    const auto a = c.surfaceHeightAt(x - span);
    const auto b = c.surfaceHeightAt(x + span);
    if (!a || !b) return 0.0f;
    return std::atan2(*b - *a, 2.0f * span) * sl::kRadToDeg;
}

// The next surface ahead of x within `range`, for landings over gaps.
std::optional<float> nextSurfaceX(const levels::CourseGeometry& c, float x, float range) {
    for (float d = 0.0f; d < range; d += 0.5f) {
        if (c.surfaceHeightAt(x + d)) return x + d;
    }
    return std::nullopt;
}

}  // namespace

void Autopilot::start() {
    crashesAtStart_ = BodyTriggerStatics::failcrash;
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

void Autopilot::setButton(bool pressed, bool& state, void (Gameplay::*down)(), void (Gameplay::*up)()) {
    if (pressed == state || !gameplay) return;
    state = pressed;
    (gameplay->*(pressed ? down : up))();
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
        setButton(false, throttle_, &Gameplay::RaceDown, &Gameplay::RaceUp);
        if (time().time >= endTime_) finish();
        return;
    }
    const levels::CourseGeometry* c = course();
    if (c && BikeControllerStatics::isControllable && gameplay && gameplay->ControllerCanvas &&
        gameplay->ControllerCanvas->activeInHierarchy()) {
        drive(*c);
    }
}

void Autopilot::drive(const levels::CourseGeometry& c) {
    BikeController* bike = gameplay->BK.get();
    sl::Rigidbody* body = bike ? bike->body.get() : nullptr;
    if (!body) return;
    const sl::Vec3 p = body->transform().position();
    const sl::Vec3 v = body->velocity();
    const float angle = sl::deltaAngle(0.0f, body->transform().eulerAngles().z);  // nose up positive

    // Advised speed: the course's hint for this stretch, or a jump's approach speed.
    float wanted = 16.0f;
    bool coast = false, brakeHint = false;
    for (const auto& h : c.hints) {
        if (p.x < h.beginX || p.x > h.endX) continue;
        if (h.speed) wanted = *h.speed;
        coast = h.hint == levels::RideHint::Coast;
        brakeHint = h.hint == levels::RideHint::Brake;
    }
    for (const auto& j : c.jumps) {
        const float toLip = j.lip.x - p.x;
        if (toLip > 0.0f && toLip < 40.0f) {
            if (auto s = j.recommendedSpeed()) wanted = *s;
        }
    }

    const auto ground = c.surfaceHeightAt(p.x);
    const float clearance = ground ? p.y - *ground : 10.0f;
    const bool airborne = clearance > 1.4f;

    // Attitude: on the ground follow the slope; in the air match the landing.
    float target = slopeAt(c, p.x + 1.0f);
    if (airborne) {
        const float ahead = std::max(4.0f, v.x * 0.6f);
        if (auto land = nextSurfaceX(c, p.x + ahead, 30.0f)) target = slopeAt(c, *land + 1.0f, 2.0f);
        target = std::clamp(target, -35.0f, 20.0f);
    }
    const float error = angle - target;
    const float band = airborne ? 6.0f : 14.0f;
    setButton(error < -band, leanBack_, &Gameplay::LeftDown, &Gameplay::LeftUp);
    setButton(error > band, leanForward_, &Gameplay::RightDown, &Gameplay::RightUp);

    const bool tooFast = v.x > wanted + 0.5f;
    const bool wheelie = !airborne && error > 30.0f;
    setButton(!airborne && !coast && !tooFast && !wheelie && !brakeHint, throttle_, &Gameplay::RaceDown,
              &Gameplay::RaceUp);
    setButton(!airborne && (brakeHint || v.x > wanted + 4.0f), brake_, &Gameplay::BrakeDown, &Gameplay::BrakeUp);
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
