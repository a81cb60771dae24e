#include "engine/core/Random.h"

#include <algorithm>

namespace sl {

// The ranges are made here rather than by <random>'s distributions: the
// standard fixes the generator's numbers but not how a distribution turns
// them into a range, and the desktop's library and the browser build's do it
// differently, so one seed would lay out two different worlds.

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // A 32-bit draw times the span, its high word the pick; draws that would
    // favour the low picks are redrawn, so every pick is equally likely.
    std::uint64_t scaled = std::uint64_t{rng_()} * span;
    if (static_cast<std::uint32_t>(scaled) < span) {
        const std::uint32_t uneven = (0u - span) % span;
        while (static_cast<std::uint32_t>(scaled) < uneven) scaled = std::uint64_t{rng_()} * span;
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(scaled >> 32));
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 bits, a float's precision, over [0, 1] with both ends reachable.
    const float unit = static_cast<float>(rng_() >> 8) / static_cast<float>((1u << 24) - 1u);
    return std::min(maxInclusive, minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace sl
