#include "game/content/sounds/MotorSound.h"

#include "game/content/sounds/Envelope.h"
#include "game/content/sounds/Filters.h"
#include "game/content/sounds/Noise.h"
#include "game/content/sounds/Oscillator.h"

#include <cmath>
#include <vector>

namespace sounds {

namespace {

constexpr int kFiringsPerSecond = 60;
constexpr int kHalfOrders = 90;  // harmonics of the 30 Hz crank rhythm, up to 2.7 kHz

// Exhaust resonances: where the pipe makes the note growl.
double pipeBoost(double hz) {
    const double low = std::exp(-std::pow((hz - 380.0) / 220.0, 2.0));
    const double high = std::exp(-std::pow((hz - 1200.0) / 400.0, 2.0));
    return 1.0 + 1.8 * low + 0.6 * high;
}

}  // namespace

Samples synthEngineLoop(int sampleRate) {
    const int period = sampleRate / kFiringsPerSecond;  // samples between firings
    const int firings = kFiringsPerSecond;
    const std::size_t length = static_cast<std::size_t>(period) * firings;
    const double crankHz = static_cast<double>(sampleRate) / (2.0 * period);

    // The tone: harmonics of the crank rhythm. Whole orders (the firing rate and
    // its multiples) carry the note; half orders come from the two cylinders
    // firing unevenly and make it a motorbike rather than a hum.
    Noise random(7);
    std::vector<double> amplitude(kHalfOrders + 1), phase(kHalfOrders + 1);
    for (int h = 1; h <= kHalfOrders; ++h) {
        const double hz = h * crankHz;
        const double order = h / 2.0;
        amplitude[static_cast<std::size_t>(h)] =
            (h % 2 == 0 ? 1.0 : 0.4) * pipeBoost(hz) / std::pow(order, 0.85) * (hz > 2200 ? 0.5 : 1.0);
        phase[static_cast<std::size_t>(h)] = random.range(0.0f, 1.0f);  // in turns
    }
    Samples tone(length, 0.0f);
    for (std::size_t n = 0; n < length; ++n) {
        const double t = static_cast<double>(n) / sampleRate;
        double s = 0.0;
        for (int h = 1; h <= kHalfOrders; ++h) {
            s += amplitude[static_cast<std::size_t>(h)] * sineOfTurns(h * crankHz * t + phase[static_cast<std::size_t>(h)]);
        }
        tone[n] = static_cast<float>(s);
    }
    scaleToPeak(tone, 1.0f);

    // Each firing pops a short burst of exhaust noise, one cylinder a little
    // harder than the other.
    Samples pops(length, 0.0f);
    Noise noise(11);
    const Strike pop{0.0008, 0.004, static_cast<double>(period) / sampleRate};
    for (int f = 0; f < firings; ++f) {
        const float strength = (f % 2 == 0 ? 1.0f : 0.7f) * noise.range(0.85f, 1.15f);
        for (int i = 0; i < period; ++i) {
            pops[static_cast<std::size_t>(f * period + i)] =
                strength * noise.next() * pop.at(static_cast<double>(i) / sampleRate);
        }
    }
    OnePole popTone(1600, sampleRate);
    processLooped(pops, length, [&](float x) { return popTone.lowPass(x); });
    scaleToPeak(pops, 1.0f);

    Samples mix(length);
    OnePole body(3500, sampleRate);
    for (std::size_t n = 0; n < length; ++n) mix[n] = tone[n] + 0.35f * pops[n];
    processLooped(mix, length, [&](float x) { return body.lowPass(x); });
    scaleToPeak(mix, 1.0f);
    for (float& s : mix) s = static_cast<float>(std::tanh(1.6 * s));  // a little grit
    removeOffsetLooped(mix, sampleRate);
    scaleToPeak(mix, 0.8f);
    return mix;
}

}  // namespace sounds
