// Seedable random numbers. One generator per engine, so a seeded headless run is
// reproducible.
#pragma once

#include <cstdint>
#include <random>

namespace sl {

class Random {
public:
    explicit Random(std::uint32_t seed = std::random_device{}()) : rng_(seed) {}

    void seed(std::uint32_t seed) { rng_.seed(seed); }
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 rng_;
};

}  // namespace sl
