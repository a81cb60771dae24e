/*
 * Computes filter coefficients from a frequency and a sample rate; the per-sample work happens in
 * the header. Retuning rewrites the coefficients only and leaves the remembered samples alone, so
 * a sweep continues without a restart.
 */
#include "game/content/sounds/Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

OnePole::OnePole(double cutoffHz, int sampleRate)
    : a_(static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / sampleRate))) {}

Biquad::Biquad(Kind kind, double hz, double q, int sampleRate) : kind_(kind), rate_(sampleRate) { tune(hz, q); }

void Biquad::tune(double hz, double q) {
    // The clamp keeps the angle above 0 and at most 0.9 pi, short of the Nyquist limit; the floor
    // on q below prevents a division by zero.
    const double w = 2.0 * std::numbers::pi * std::clamp(hz, 10.0, rate_ * 0.45) / rate_;
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    const double c = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind_) {
        case Kind::LowPass:
            b0 = (1 - c) / 2;
            b1 = 1 - c;
            b2 = (1 - c) / 2;
            break;
        case Kind::HighPass:
            b0 = (1 + c) / 2;
            b1 = -(1 + c);
            b2 = (1 + c) / 2;
            break;
        case Kind::BandPass:  // 0 dB peak gain
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
    }
    const double a0 = 1 + alpha;
    // Dividing by a0 here lets process() leave that term out.
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(-2 * c / a0);
    a2_ = static_cast<float>((1 - alpha) / a0);
}

}  // namespace sounds
