// Angle helpers in degrees. Headings wrap on a circle, so interpolation always
// takes the shorter arc: from 350 to 10 passes through 0, never through 180.
#pragma once

namespace sl {

float clamp01(float v);
// v wrapped into [0, length).
float repeat(float v, float length);
// Shortest signed difference from `current` to `target`, in [-180, 180].
float deltaAngle(float current, float target);
// Interpolates angles along the shorter arc; t is clamped to [0, 1].
float lerpAngle(float from, float to, float t);
float lerp(float from, float to, float t);  // t clamped to [0, 1]
// An angle in degrees wrapped into [0, 360).
float wrapDegrees(float degrees);

}  // namespace sl
