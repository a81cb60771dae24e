// Which approach speeds clear each gap of a course. The bike is taken as a
// point leaving the lip along the surface angle, with the speed it has left
// after climbing the take-off section (full throttle adds speed on the way up,
// so this errs on the safe side). A jump succeeds when the point comes down at
// least kLandingMargin past the edge of the ground it meets, so the rear wheel
// is over ground too; flying over a platform and its next gap still succeeds,
// but the speed window is the first run of speeds that succeed.
#pragma once

#include "engine/math/Math.h"
#include "game/content/levels/CourseProfile.h"

#include <optional>
#include <vector>

namespace levels {

inline constexpr float kGravity = 9.81f;
inline constexpr float kLandingMargin = 1.0f;
inline constexpr float kSlowestApproach = 3.0f;   // m/s
inline constexpr float kFastestApproach = 25.0f;  // m/s

struct Jump {
    int gapSection = 0;        // index of the gap in the level's sections
    Vec2 lip{0.0f};            // where the bike leaves the ground
    float takeoffAngle = 0.0f; // degrees, positive climbs
    float climb = 0.0f;        // rise of the take-off section, metres
    float gapBeginX = 0.0f;
    float gapEndX = 0.0f;
    // Approach speeds (m/s, on the ground before the take-off section) that
    // land on the far side; nothing when no speed up to kFastestApproach does.
    std::optional<float> minSpeed;
    std::optional<float> maxSpeed;

    // What an autopilot should aim for: in the window, nearer its slow end.
    std::optional<float> recommendedSpeed() const;
};

// Where a take-off at `approachSpeed` first touches a surface: its x, or
// nothing when it falls into a pit.
std::optional<float> landingX(const CourseProfile& profile, const Jump& jump, float approachSpeed);

// Every gap with its take-off and the window of approach speeds that land.
std::vector<Jump> analyseJumps(const CourseProfile& profile);

// Every gap with its take-off only, the speed window left empty.
std::vector<Jump> takeoffs(const CourseProfile& profile);
// The slowest approach up to `fastest` that lands, found as analyseJumps finds
// minSpeed (so the same value when that is no faster than `fastest`), without
// the rest of the window.
std::optional<float> slowestLanding(const CourseProfile& profile, const Jump& jump, float fastest);

}  // namespace levels
