/*
 * Builds two impact sounds from fixed noise seeds. The crack layers three overlapping snaps into
 * one buffer; the hit saturates a falling sine plus low-passed noise. Both add the room before
 * scaling, so that the peak is set on the final mix.
 */
#include "game/content/sounds/ImpactSounds.h"

#include "game/content/sounds/Envelope.h"
#include "game/content/sounds/Filters.h"
#include "game/content/sounds/Noise.h"
#include "game/content/sounds/Reverb.h"

#include <cmath>
#include <numbers>

namespace sounds {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One snap: a dry, bright crack with a woody resonance and a low crunch.
void addSnap(Samples& out, double at, float gain, unsigned seed, int rate) {
    // The first draw sets the wood pitch, so the seed decides both the resonance and the noise
    // that follows.
    Noise noise(seed);
    Biquad bright(Biquad::Kind::HighPass, 1800, 0.8, rate);
    Biquad wood(Biquad::Kind::BandPass, 2600 + 900 * noise.range(0.0f, 1.0f), 4.0, rate);
    OnePole crunchTone(450, rate);
    const Strike crack{0.0004, 0.011, 0.08};
    const Strike crunch{0.001, 0.03, 0.12};
    const auto start = static_cast<std::size_t>(at * rate);
    for (std::size_t i = 0; start + i < out.size() && i < static_cast<std::size_t>(0.12 * rate); ++i) {
        const double t = static_cast<double>(i) / rate;
        const float n = noise.next();
        // Both filters hear the same noise value, so they colour one crack; the crunch below takes
        // a fresh draw.
        const float snap = bright.process(n) + 1.5f * wood.process(n);
        const float low = crunchTone.lowPass(noise.next()) * 2.0f;
        out[start + i] += gain * (snap * crack.at(t) + 0.5f * low * crunch.at(t));
    }
}
}  // namespace

Samples synthBoneCrack(int sampleRate) {
    Samples out(static_cast<std::size_t>(0.3 * sampleRate), 0.0f);
    addSnap(out, 0.0, 1.0f, 3, sampleRate);
    addSnap(out, 0.034, 0.7f, 5, sampleRate);
    // Later snaps are weaker and overlap the earlier ones. This one ends at 85 + 120 = 205 ms,
    // leaving 95 ms of buffer for the room.
    addSnap(out, 0.085, 0.45f, 9, sampleRate);
    addRoom(out, sampleRate, 0.8f, 0.25, 0.35f);
    fadeEdges(out, 0.0003, 0.0, sampleRate);
    scaleToPeak(out, 0.85f);
    return out;
}

Samples synthHit(int sampleRate) {
    const Strike body{0.002, 0.09, 0.45};
    const Strike slap{0.001, 0.015, 0.06};
    Samples out(static_cast<std::size_t>(body.length * sampleRate), 0.0f);
    Noise noise(17);
    OnePole slapTone(700, sampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        phase += (45.0 + 75.0 * std::exp(-t / 0.04)) / sampleRate;  // the body settles: pitch falls
        const double thump = std::sin(kTwoPi * phase) * body.at(t);
        const double impact = 1.5 * slapTone.lowPass(noise.next()) * slap.at(t);
        // tanh keeps the sum within -1 to 1 however strongly the thump and the impact overlap.
        out[i] = static_cast<float>(std::tanh(2.0 * (thump + impact)));
    }
    addRoom(out, sampleRate, 0.5f, 0.2, 0.3f);
    scaleToPeak(out, 0.85f);
    return out;
}

}  // namespace sounds
