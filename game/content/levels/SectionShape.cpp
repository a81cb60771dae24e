// Section shapes, each a function of t in [0, 1] along the section, sampled
// finely enough that even the steepest part keeps segments short.
#include "game/content/levels/SectionShape.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace levels {
namespace {

// Samples `shape` (t -> point) after t = 0. `pathLength` bounds the curve's length.
void sample(float pathLength, float maxSegment, const std::function<Vec2(float)>& shape, std::vector<Vec2>& out) {
    // The 5% margin keeps segments under maxSegment despite rounding: a path of 10 with a limit of
    // 0.5 gives 10 / 0.475, rounded up to 22 points. At least one point is made, so the section's
    // end is always written.
    const int n = std::max(1, static_cast<int>(std::ceil(pathLength / (maxSegment * 0.95f))));
    // Begins at 1 because t = 0 is the start point, which the caller already has. The last t is
    // exactly 1.
    for (int i = 1; i <= n; ++i) out.push_back(shape(static_cast<float>(i) / static_cast<float>(n)));
}

// Upper bound of the length of a graph y(x) over `length` whose slope stays below `maxSlope`.
float graphLength(float length, float maxSlope) { return length * std::sqrt(1.0f + maxSlope * maxSlope); }

float tanDeg(float degrees) { return std::tan(degrees * sl::kDegToRad); }

}  // namespace

// Finds p so that height * t^p reaches the wanted angle at its steep end, where the slope is
// height * p / length. A length of 6, a height of 1.5 and 30 degrees give 6 * 0.577 / 1.5, about
// 2.31. The floor of 1 means a straight ramp when the angle is shallower than the straight line,
// and zero height returns early to avoid the division.
float rampExponent(const Section& s) {
    const float rise = std::fabs(s.height);
    if (rise <= 0.0f) return 1.0f;
    return std::max(1.0f, s.length * tanDeg(s.angle) / rise);
}

// Appends the points after start, never start itself, so sections chain without doubled points. A
// gap appends nothing. Its end points must agree with sectionEnd, which works them out separately.
void appendSectionPoints(const Section& s, Vec2 start, float maxSegment, std::vector<Vec2>& out) {
    const float x0 = start.x;
    const float y0 = start.y;
    switch (s.type) {
        case SectionType::Gap:
            return;
        case SectionType::Flat:
        case SectionType::Finish:
        case SectionType::Platform:
            sample(graphLength(s.length, std::fabs(s.height) / s.length), maxSegment,
                   [&](float t) { return Vec2(x0 + s.length * t, y0 + s.height * t); }, out);
            return;
        case SectionType::Slope:
            // Half a cosine wave, level at both ends. It is steepest in the middle, at pi/2 times
            // the average slope: 20 long and 4 high averages 0.2 and peaks near 0.31.
            sample(graphLength(s.length, sl::kPi * 0.5f * std::fabs(s.height) / s.length), maxSegment,
                   [&](float t) {
                       return Vec2(x0 + s.length * t, y0 + s.height * 0.5f * (1.0f - std::cos(sl::kPi * t)));
                   },
                   out);
            return;
        case SectionType::Kicker: {
            const float p = rampExponent(s);
            // The curve starts gently and is steepest at t = 1, so the end slope bounds the
            // length.
            sample(graphLength(s.length, tanDeg(s.angle)), maxSegment,
                   [&](float t) { return Vec2(x0 + s.length * t, y0 + s.height * std::pow(t, p)); }, out);
            return;
        }
        case SectionType::Landing: {
            // The kicker's curve turned round: steepest at t = 0 and flattening towards the end.
            const float p = rampExponent(s);
            sample(graphLength(s.length, tanDeg(s.angle)), maxSegment,
                   [&](float t) {
                       return Vec2(x0 + s.length * t, y0 + s.height * (1.0f - std::pow(1.0f - t, p)));
                   },
                   out);
            return;
        }
        case SectionType::Bridge: {
            // The sine dip adds at most pi * sag to the slope's rise, so this sum is an upper
            // bound. The dip is zero at both ends and deepest, by sag, in the middle.
            const float maxSlope = (std::fabs(s.height) + sl::kPi * s.sag) / s.length;
            sample(graphLength(s.length, maxSlope), maxSegment,
                   [&](float t) {
                       return Vec2(x0 + s.length * t, y0 + s.height * t - s.sag * std::sin(sl::kPi * t));
                   },
                   out);
            return;
        }
        // An arc about a centre one radius above start, so it begins level and ends at the given
        // angle. Radius and angle fix its size: radius 3 and 90 degrees end 3 along and 3 up. Past
        // 90 degrees the arc turns back in x.
        case SectionType::Quarter: {
            const float sweep = s.angle * sl::kDegToRad;
            sample(s.radius * sweep, maxSegment,
                   [&](float t) {
                       const float a = sweep * t;
                       return Vec2(x0 + s.radius * std::sin(a), y0 + s.radius * (1.0f - std::cos(a)));
                   },
                   out);
            return;
        }
        case SectionType::Stairs: {
            Vec2 at = start;
            for (int i = 0; i < s.steps; ++i) {
                at.y += s.stepHeight;
                // One point per riser, whatever its height; maxSegment only divides the treads.
                out.push_back(at);  // the riser: straight up or down
                const Vec2 treadStart = at;
                sample(s.stepLength, maxSegment,
                       [&](float t) { return Vec2(treadStart.x + s.stepLength * t, treadStart.y); }, out);
                // Continues from the tread's last point as written, so the next riser repeats that
                // x exactly and never steps back by a rounding error.
                at = out.back();
            }
            return;
        }
    }
}

// Gives the end point without sampling, so a shape changed in appendSectionPoints must be changed
// here too. Five steps 0.4 long and 0.2 high end 2.0 along and 1.0 up. The default also covers a
// gap, which moves the course on by its length and height without adding ground.
Vec2 sectionEnd(const Section& s, Vec2 start) {
    switch (s.type) {
        case SectionType::Stairs:
            return start + Vec2(static_cast<float>(s.steps) * s.stepLength, static_cast<float>(s.steps) * s.stepHeight);
        case SectionType::Quarter: {
            const float sweep = s.angle * sl::kDegToRad;
            return start + Vec2(s.radius * std::sin(sweep), s.radius * (1.0f - std::cos(sweep)));
        }
        default:
            return start + Vec2(s.length, s.height);
    }
}

// Uses the same slope formulas as the sampling above, turned into degrees. For a bridge the result
// is an upper bound, and stairs count as 90 because of their risers.
float steepestAngle(const Section& s) {
    switch (s.type) {
        case SectionType::Flat:
        case SectionType::Finish:
        case SectionType::Gap:
            return 0.0f;
        case SectionType::Platform:
            return std::atan(std::fabs(s.height) / s.length) * sl::kRadToDeg;
        case SectionType::Slope:
            return std::atan(sl::kPi * 0.5f * std::fabs(s.height) / s.length) * sl::kRadToDeg;
        case SectionType::Bridge:
            return std::atan((std::fabs(s.height) + sl::kPi * s.sag) / s.length) * sl::kRadToDeg;
        case SectionType::Kicker:
        case SectionType::Landing:
        case SectionType::Quarter:
            return s.angle;
        case SectionType::Stairs:
            return 90.0f;
    }
    return 0.0f;
}

}  // namespace levels
