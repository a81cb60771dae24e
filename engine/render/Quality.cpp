#include "engine/render/Quality.h"

namespace sl {

namespace {

// Chosen for Mesa's software rasteriser at 1280 x 720: level 4 keeps a riding
// scene inside a 60 Hz frame; the top levels trade frame rate for crispness.
constexpr QualityLevel kLevels[kQualityLevelCount] = {
    {1, "Poor", 0.5f, 512, 0, 2},
    {2, "Low", 0.625f, 1024, 0, 2},
    {3, "Medium", 0.75f, 1024, 0, 2},
    {4, "High", 1.0f, 1024, 0, 2},
    {5, "Ultra", 1.0f, 2048, 2, 3},
    {6, "Extreme", 1.0f, 4096, 4, 3},
};

}  // namespace

const QualityLevel& qualityLevel(int level) {
    if (level < 1 || level > kQualityLevelCount) level = kDefaultQualityLevel;
    return kLevels[level - 1];
}

const QualityLevel& qualityForStoredValue(float stored) {
    for (const QualityLevel& q : kLevels) {
        if (stored == static_cast<float>(q.level)) return q;
    }
    return qualityLevel(kDefaultQualityLevel);
}

const QualityLevel* qualityByName(std::string_view name) {
    for (const QualityLevel& q : kLevels) {
        if (q.name == name) return &q;
    }
    return nullptr;
}

}  // namespace sl
