// The six graphics quality levels the settings screen offers. A level sets the
// internal render scale (the 3D view is drawn at scale x window size, then
// stretched to the window), the sun's shadow map size and filtering, and the
// multisampling.
// Level 4 ("High") is what a fresh install and any unknown stored value get.
#pragma once

#include <string_view>

namespace sl {

struct QualityLevel {
    int level;               // 1..6
    std::string_view name;   // "Poor" .. "Extreme"
    float renderScale;       // fraction of the window's pixels drawn in 3D
    int shadowMapSize;       // texels per side; 0 = no shadows
    int msaaSamples;         // 0 or 1 = off
    int shadowTaps;          // shadow filter: 2 = 2 x 2 taps, 3 = 3 x 3 (softer, dearer)
};

inline constexpr int kDefaultQualityLevel = 4;
inline constexpr int kQualityLevelCount = 6;

// The level's settings; levels outside 1..6 give level 4.
const QualityLevel& qualityLevel(int level);
// The level for a stored "quality" value: exactly 1..6 map to themselves,
// anything else (absent = 0, 7, 2.5) to 4.
const QualityLevel& qualityForStoredValue(float stored);
// The level with this name ("Poor" .. "Extreme"), or nullptr.
const QualityLevel* qualityByName(std::string_view name);

}  // namespace sl
