// A phase-accumulating oscillator. Saw and pulse are band-limited with polyBLEP
// corrections, so high notes do not alias into harsh tones. Phase runs in [0, 1);
// a note starts at phase 0, where sine and triangle are zero (the envelope hides
// the saw's and pulse's start).
#pragma once

#include <cmath>
#include <numbers>

namespace sounds {

// sin(2 pi turns) to within 4e-6, several times faster than std::sin: the music
// evaluates tens of millions of these.
inline float sineOfTurns(double turns) {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    constexpr double kHalfPi = 0.5 * std::numbers::pi;
    double y = (turns - std::floor(turns + 0.5)) * kTwoPi;  // [-pi, pi)
    if (y > kHalfPi) y = std::numbers::pi - y;
    if (y < -kHalfPi) y = -std::numbers::pi - y;
    const double y2 = y * y;
    return static_cast<float>(y * (1.0 + y2 * (-1.0 / 6 + y2 * (1.0 / 120 + y2 * (-1.0 / 5040 + y2 / 362880.0)))));
}
inline float cosineOfTurns(double turns) { return sineOfTurns(turns + 0.25); }

class Oscillator {
public:
    Oscillator(double hz, int sampleRate) : rate_(sampleRate) { setFrequency(hz); }

    void setFrequency(double hz) { step_ = hz / rate_; }
    double phase() const { return phase_; }

    // Advance one sample; call once per sample after reading the wave(s).
    void advance() {
        phase_ += step_;
        phase_ -= std::floor(phase_);
    }

    float sine() const { return sineOfTurns(phase_); }
    float triangle() const { return static_cast<float>(phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_); }
    float saw() const { return static_cast<float>(2.0 * phase_ - 1.0 - blep(phase_)); }
    // Pulse of the given duty cycle (0.5 is a square).
    float pulse(double width) const {
        double shifted = phase_ + (1.0 - width);
        shifted -= std::floor(shifted);
        const double value = (phase_ < width ? 1.0 : -1.0) + blep(phase_) - blep(shifted);
        return static_cast<float>(value);
    }

private:
    // Smooths the jump of a wave that falls from +1 to -1 at phase 0.
    double blep(double t) const {
        const double dt = step_;
        if (dt <= 0.0) return 0.0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    int rate_;
    double step_ = 0.0;
    double phase_ = 0.0;
};

// MIDI note number to frequency (69 = A4 = 440 Hz).
inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}  // namespace sounds
