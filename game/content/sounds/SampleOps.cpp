/*
 * Mixes, measures and shapes sample buffers in place, for loops and one-shot sounds alike. Nothing
 * is remembered between calls; lengths given in seconds are turned into sample counts and clamped
 * to the buffer. Offset removal hands a filter to processLooped, which warms it up on the end of
 * the loop before rewriting the samples.
 */
#include "game/content/sounds/SampleOps.h"

#include "game/content/sounds/Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

void mixInto(Samples& into, std::span<const float> piece, long offset, float gain, bool wrap) {
    const long size = static_cast<long>(into.size());
    if (size == 0) return;
    // The remainder of a negative number is negative in C++, hence the second step: with size 10,
    // offset -3 becomes 7.
    if (wrap) offset = ((offset % size) + size) % size;
    long i = 0;
    const long count = static_cast<long>(piece.size());
    // In runs of contiguous samples: up to the end, then (looping) from the start.
    while (i < count) {
        long at = offset + i;
        if (wrap) at %= size;
        if (at < 0) {
            // Only reached without wrap: at offset -5 the first five samples of the piece are
            // skipped, so writing starts at index 0.
            i = -offset;
            continue;
        }
        if (at >= size) break;
        // With size 10, offset 8 and a wrapped piece of 5, the runs are 2 samples at index 8, then
        // 3 at index 0. A piece longer than the loop goes round again and adds onto itself.
        const long run = std::min(count - i, size - at);
        for (long k = 0; k < run; ++k) {
            into[static_cast<std::size_t>(at + k)] += piece[static_cast<std::size_t>(i + k)] * gain;
        }
        i += run;
    }
}

float peakOf(std::span<const float> samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

double rmsOf(std::span<const float> samples) {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

void scaleToPeak(Samples& samples, float target) {
    const float peak = peakOf(samples);
    // Silence would otherwise divide by zero.
    if (peak <= 0.0f) return;
    const float gain = target / peak;
    for (float& s : samples) s *= gain;
}

void fadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds, int sampleRate) {
    const auto n = samples.size();
    const auto fadeIn = std::min(n, static_cast<std::size_t>(fadeInSeconds * sampleRate));
    const auto fadeOut = std::min(n, static_cast<std::size_t>(fadeOutSeconds * sampleRate));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / fadeIn));
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        const double k = static_cast<double>(i + 1) / fadeOut;  // reaches 0 at the last sample
        samples[n - fadeOut + i] *= static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * k));
    }
}

void removeOffsetLooped(Samples& samples, int sampleRate) {
    OnePole filter(15.0, sampleRate);
    // One second is ample: a 15 Hz one-pole filter settles with a time constant of about 11 ms.
    processLooped(samples, static_cast<std::size_t>(sampleRate), [&](float x) { return filter.highPass(x); });
}

}  // namespace sounds
