// Measurements for judging synthesised sound in tests: level, single-frequency
// energy (Goertzel), and how tonal a stretch is (normalised autocorrelation).
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

namespace sounds::test {

inline double rms(std::span<const float> x) {
    double sum = 0.0;
    for (float s : x) sum += static_cast<double>(s) * s;
    return x.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(x.size()));
}

// Energy of `x` at `hz` (Goertzel), under a Hann window so nearby notes do not leak in.
inline double energyAt(std::span<const float> x, double hz, int rate) {
    const double w = 2.0 * std::numbers::pi * hz / rate;
    const double coeff = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    const auto n = static_cast<double>(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / n);
        const double s = x[i] * hann + coeff * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

inline std::span<const float> window(std::span<const float> x, double fromSeconds, double toSeconds, int rate) {
    const auto from = std::min(x.size(), static_cast<std::size_t>(fromSeconds * rate));
    const auto to = std::min(x.size(), static_cast<std::size_t>(toSeconds * rate));
    return x.subspan(from, to - from);
}

// Highest normalised autocorrelation over lags `minLag`..`maxLag`: near 1 for a
// steady pitch, near 0 for noise.
inline double periodicity(std::span<const float> x, int minLag, int maxLag) {
    double best = 0.0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double cross = 0.0, a = 0.0, b = 0.0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < x.size(); ++i) {
            cross += static_cast<double>(x[i]) * x[i + static_cast<std::size_t>(lag)];
            a += static_cast<double>(x[i]) * x[i];
            b += static_cast<double>(x[i + static_cast<std::size_t>(lag)]) * x[i + static_cast<std::size_t>(lag)];
        }
        best = std::max(best, cross / std::sqrt(a * b + 1e-12));
    }
    return best;
}

// Median periodicity of 93 ms windows taken every half second (pitches 37 Hz to 1.1 kHz).
inline double medianPeriodicity(std::span<const float> x, int rate) {
    std::vector<double> scores;
    const std::size_t width = 2048;
    for (std::size_t at = 0; at + width < x.size(); at += static_cast<std::size_t>(rate / 2)) {
        scores.push_back(periodicity(x.subspan(at, width), rate / 1100, rate / 37));
    }
    std::sort(scores.begin(), scores.end());
    return scores.empty() ? 0.0 : scores[scores.size() / 2];
}

inline double midiHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace sounds::test
