// Ballistic flights from every lip, stepped in small time steps until they meet
// a surface or fall below the floor.
#include "game/content/levels/JumpAnalysis.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace levels {
namespace {

constexpr float kTimeStep = 0.004f;
constexpr float kSpeedStep = 0.1f;
// Where in the window to aim: nearer the slow end, which lands on the ramp
// rather than far beyond it, but with room for a bike slower than hoped.
constexpr float kRecommendedShare = 0.4f;

// The approach speeds tried, kSlowestApproach upwards in kSpeedStep.
const int kSpeedSteps = static_cast<int>(std::lround((kFastestApproach - kSlowestApproach) / kSpeedStep));
float triedSpeed(int step) { return kSlowestApproach + static_cast<float>(step) * kSpeedStep; }

// Where the run of touching stretches that holds `stretch` begins.
float solidRunBegin(const CourseProfile& profile, int stretch) {
    while (stretch > 0) {
        const Stretch& before = profile.stretches[static_cast<size_t>(stretch) - 1];
        const Stretch& here = profile.stretches[static_cast<size_t>(stretch)];
        if (glm::distance(before.points.back(), here.points.front()) > 1e-3f) break;
        --stretch;
    }
    return profile.stretches[static_cast<size_t>(stretch)].beginX();
}

// Flights over one course. A stretch's highest point bounds its surface, so
// the steps of a flight above it need no height query: none could land there.
class Flights {
public:
    explicit Flights(const CourseProfile& profile) : profile_(profile) {
        tops_.reserve(profile.stretches.size());
        for (const Stretch& s : profile.stretches) {
            float top = s.points.front().y;
            for (const Vec2& p : s.points) top = std::max(top, p.y);
            tops_.push_back(top);
        }
    }

    std::optional<float> landingX(const Jump& jump, float approachSpeed) const {
        const float squared = approachSpeed * approachSpeed - 2.0f * kGravity * jump.climb;
        if (squared <= 0.0f) return std::nullopt;  // rolls back before the lip
        const float speed = std::sqrt(squared);
        const float angle = jump.takeoffAngle * sl::kDegToRad;
        Vec2 p = jump.lip;
        Vec2 v(speed * std::cos(angle), speed * std::sin(angle));
        if (fallsShort(jump, p, v)) return std::nullopt;
        SurfaceCursor surface(profile_);
        while (p.y > profile_.floorY) {
            v.y -= kGravity * kTimeStep;
            p += v * kTimeStep;
            if (p.x <= jump.gapEndX) continue;  // still over the pit
            const int s = surface.stretchAt(p.x);
            if (s >= 0 && p.y <= tops_[static_cast<size_t>(s)]) {
                if (auto ground = surface.heightAt(p.x); ground && p.y <= *ground) return p.x;
            }
            if (p.x > profile_.endX) return std::nullopt;
        }
        return std::nullopt;
    }

    // Comes down with the whole bike over solid ground, on the far side or beyond.
    bool lands(const Jump& jump, float approachSpeed) const {
        const auto x = landingX(jump, approachSpeed);
        if (!x) return false;
        const int stretch = profile_.stretchAt(*x);
        return stretch >= 0 && *x >= solidRunBegin(profile_, stretch) + kLandingMargin;
    }

private:
    // Whether a flight reaches the floor before it passes the far edge of the
    // pit, where nothing can stop it. The stepped flight falls no slower than
    // the smooth parabola (its velocity changes before its position), so the
    // parabola's time to the floor bounds it; the slack covers rounding.
    bool fallsShort(const Jump& jump, Vec2 p, Vec2 v) const {
        const float drop = p.y - profile_.floorY;
        if (drop <= 0.0f) return true;
        const float fall = (v.y + std::sqrt(v.y * v.y + 2.0f * kGravity * drop)) / kGravity;
        constexpr float kSlack = 1.0f;  // metres
        return p.x + std::max(v.x, 0.0f) * (fall + 2.0f * kTimeStep) + kSlack < jump.gapEndX;
    }

    const CourseProfile& profile_;
    std::vector<float> tops_;  // per stretch
};

}  // namespace

std::optional<float> Jump::recommendedSpeed() const {
    if (!minSpeed || !maxSpeed) return std::nullopt;
    return *minSpeed + kRecommendedShare * (*maxSpeed - *minSpeed);
}

std::optional<float> landingX(const CourseProfile& profile, const Jump& jump, float approachSpeed) {
    return Flights(profile).landingX(jump, approachSpeed);
}

std::vector<Jump> takeoffs(const CourseProfile& profile) {
    std::vector<Jump> jumps;
    for (size_t i = 1; i < profile.spans.size(); ++i) {
        const SectionSpan& gap = profile.spans[i];
        if (gap.type != SectionType::Gap) continue;
        const SectionSpan& takeoff = profile.spans[i - 1];
        if (takeoff.stretch < 0) continue;
        const std::vector<Vec2>& points = profile.stretches[static_cast<size_t>(takeoff.stretch)].points;
        const Vec2 last = points.back();
        const Vec2 before = points[points.size() - 2];
        Jump jump;
        jump.gapSection = static_cast<int>(i);
        jump.lip = last;
        jump.takeoffAngle = std::atan2(last.y - before.y, last.x - before.x) * sl::kRadToDeg;
        jump.climb = std::max(0.0f, takeoff.end.y - takeoff.begin.y);
        jump.gapBeginX = gap.begin.x;
        jump.gapEndX = gap.end.x;
        jumps.push_back(jump);
    }
    return jumps;
}

std::vector<Jump> analyseJumps(const CourseProfile& profile) {
    std::vector<Jump> jumps = takeoffs(profile);
    const Flights flights(profile);
    for (Jump& jump : jumps) {
        for (int k = 0; k <= kSpeedSteps; ++k) {
            const float v = triedSpeed(k);
            const bool ok = flights.lands(jump, v);
            if (ok && !jump.minSpeed) jump.minSpeed = v;
            if (ok) jump.maxSpeed = v;
            if (!ok && jump.minSpeed) break;
        }
    }
    return jumps;
}

std::optional<float> slowestLanding(const CourseProfile& profile, const Jump& jump, float fastest) {
    const Flights flights(profile);
    for (int k = 0; k <= kSpeedSteps; ++k) {
        const float v = triedSpeed(k);
        if (v > fastest) break;
        if (flights.lands(jump, v)) return v;
    }
    return std::nullopt;
}

}  // namespace levels
