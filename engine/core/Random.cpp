/*
 * Draws uniform numbers from the seeded generator; an empty or reversed range returns its minimum
 * without using up a draw.
 */
#include "engine/core/Random.h"

namespace sl {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, so range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(rng_);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(rng_);
}

}  // namespace sl
