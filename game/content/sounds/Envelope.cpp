#include "game/content/sounds/Envelope.h"

#include "game/content/sounds/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

namespace {
// The level reached while held, before the release starts.
float heldLevel(const Adsr& e, double t) {
    if (t < e.attack) return static_cast<float>(t / e.attack);
    const double d = t - e.attack;
    if (d < e.decay) {
        // Smooth (raised-cosine) fall from 1 to sustain.
        const double k = 0.5 - 0.5 * cosineOfTurns(0.5 * d / e.decay);
        return static_cast<float>(1.0 + (e.sustain - 1.0) * k);
    }
    return e.sustain;
}
}  // namespace

float Adsr::at(double t, double held) const {
    if (t <= 0.0 || t >= held + release) return 0.0f;
    if (t < held) return heldLevel(*this, t);
    const double r = (t - held) / release;
    const double fall = 0.5 + 0.5 * cosineOfTurns(0.5 * r);
    return static_cast<float>(heldLevel(*this, held) * fall);
}

float Strike::at(double t) const {
    if (t <= 0.0 || t >= length) return 0.0f;
    const double rise = std::min(1.0, t / attack);
    const double fall = std::exp(-(t - std::min(t, attack)) / decay);
    // The last fifth of the length eases the tail to zero.
    const double fadeStart = length * 0.8;
    const double fade = t < fadeStart ? 1.0 : 0.5 + 0.5 * cosineOfTurns(0.5 * (t - fadeStart) / (length - fadeStart));
    return static_cast<float>(rise * fall * fade);
}

}  // namespace sounds
