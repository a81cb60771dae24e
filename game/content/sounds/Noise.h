// Deterministic white noise for the synthesised sounds: the same seed gives the
// same sound on every run and machine, so generated clips can be compared in tests.
#pragma once

#include <cstdint>

namespace sounds {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        if (state_ == 0) state_ = 1;
    }

    // Uniform in [-1, 1).
    float next() { return static_cast<float>(nextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
    // Uniform in [lo, hi).
    float range(float lo, float hi) { return lo + (hi - lo) * 0.5f * (next() + 1.0f); }

private:
    std::uint32_t nextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    std::uint32_t state_;
};

}  // namespace sounds
