/*
 * Wraps and blends angles, with repeat as the base of the wrapping.
 */
#include "engine/math/Angles.h"

#include <algorithm>
#include <cmath>

namespace sl {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float repeat(float v, float length) {
    float r = v - std::floor(v / length) * length;
    return std::clamp(r, 0.0f, length);
}

float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    // From 10 to 350, repeat gives 340, which becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerpAngle(float from, float to, float t) { return from + deltaAngle(from, to) * clamp01(t); }

float lerp(float from, float to, float t) { return from + (to - from) * clamp01(t); }

float wrapDegrees(float degrees) {
    float r = repeat(degrees, 360.0f);
    // A tiny negative angle can round up to 360 in repeat; it must read as 0.
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace sl
