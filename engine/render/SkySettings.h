// The scene's sky and air: a vertical gradient behind everything (horizon to
// zenith, with a sun glow towards the light) and exponential distance fog that
// fades far geometry into `fogColor`. The renderer uses the first enabled
// SkySettings active in the hierarchy; without one, a clear day sky.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace sl {

class SkySettings : public Behaviour {
public:
    Vec3 topColor{0.22f, 0.48f, 0.88f};      // zenith
    Vec3 horizonColor{0.72f, 0.84f, 0.96f};  // at eye level
    Vec3 groundColor{0.74f, 0.72f, 0.68f};   // below the horizon, where the scenery ends
    Vec3 sunGlowColor{1.0f, 0.85f, 0.6f};    // halo around the sun's direction
    float sunGlow = 0.35f;                   // 0 = none
    Vec3 fogColor{0.75f, 0.84f, 0.95f};
    float fogDensity = 0.004f;               // per metre; 0 = clear air
    float fogStart = 15.0f;                  // metres before fog begins
};

}  // namespace sl
