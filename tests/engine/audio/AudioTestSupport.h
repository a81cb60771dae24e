// Helpers for the audio tests: test tones, and measurements of what the loopback
// device rendered (levels per channel, frequency by zero crossings).
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

namespace sl::test {

inline constexpr int kRate = 44100;

inline AudioClipPtr sineClip(double hz, double seconds, float amplitude = 0.5f, int rate = kRate) {
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    }
    return AudioClip::fromFloats("sine", rate, std::move(samples));
}

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
};

inline Stereo split(const std::vector<float>& interleaved) {
    Stereo out;
    for (size_t i = 0; i + 1 < interleaved.size(); i += 2) {
        out.left.push_back(interleaved[i]);
        out.right.push_back(interleaved[i + 1]);
    }
    return out;
}

inline double rms(std::span<const float> samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Level of both channels together.
inline double stereoRms(const std::vector<float>& interleaved) { return rms(interleaved); }

inline double zeroCrossingHz(std::span<const float> samples, int rate = kRate) {
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
    }
    return crossings / 2.0 / (static_cast<double>(samples.size()) / rate);
}

// A loopback system, or a skipped test when this OpenAL has no loopback device.
inline std::unique_ptr<AudioSystem> loopbackOrNull(int voices = 32) {
    AudioSystem::Options options;
    options.voices = voices;
    options.loopbackSampleRate = kRate;
    auto audio = AudioSystem::create(AudioSystem::Mode::Loopback, options);
    return audio->mode() == AudioSystem::Mode::Loopback ? std::move(audio) : nullptr;
}

#define SL_REQUIRE_LOOPBACK(audio) \
    if (!(audio)) GTEST_SKIP() << "this OpenAL library has no loopback device (ALC_SOFT_loopback)"

}  // namespace sl::test
