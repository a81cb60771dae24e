// Conversion between float samples in [-1, 1] and signed 16-bit PCM, the form
// sounds are kept in. Out-of-range floats clip to the nearest end instead of
// wrapping round (a wrapped peak is a loud click); NaN becomes silence.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace sl {

inline std::int16_t toPcm16(float sample) {
    if (std::isnan(sample)) return 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

inline float fromPcm16(std::int16_t sample) { return static_cast<float>(sample) / 32768.0f; }

inline std::vector<std::int16_t> toPcm16(std::span<const float> samples) {
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float s) { return toPcm16(s); });
    return out;
}

}  // namespace sl
