/*
 * Makes two short struck-object sounds. Both public functions hand a table of damped sine modes, a
 * length, a noise level and a fixed seed to one shared routine, then scale the returned buffer, so
 * mode levels matter only relative to each other and to the noise tick.
 */
#include "game/content/sounds/ClickSounds.h"

#include "game/content/sounds/Envelope.h"
#include "game/content/sounds/Filters.h"
#include "game/content/sounds/Noise.h"

#include <cmath>
#include <numbers>

namespace sounds {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Mode {
    double hz;
    double decay;
    float level;
};

// A struck object: a few damped resonances and a tick of noise.
Samples struck(std::initializer_list<Mode> modes, double length, float tickLevel, unsigned seed, int rate) {
    Samples out(static_cast<std::size_t>(length * rate), 0.0f);
    Noise noise(seed);
    Biquad tickTone(Biquad::Kind::HighPass, 3000, 0.7, rate);
    const Strike tick{0.0002, 0.0015, 0.01};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double s = 0.0;
        // Passing the whole length to each mode fades even the slowest one to zero by the end:
        // with 0.03 s the fade starts at 24 ms.
        for (const Mode& m : modes) s += m.level * Strike{0.0003, m.decay, length}.at(t) * std::sin(kTwoPi * m.hz * t);
        out[i] = static_cast<float>(s) + tickLevel * tickTone.process(noise.next()) * tick.at(t);
    }
    return out;
}
}  // namespace

Samples synthInterfaceClick(int sampleRate) {
    Samples out = struck({{1800, 0.004, 1.0f}, {3900, 0.002, 0.3f}}, 0.03, 0.5f, 41, sampleRate);
    scaleToPeak(out, 0.6f);
    return out;
}

Samples synthTileClick(int sampleRate) {
    Samples out = struck({{950, 0.018, 1.0f}, {2350, 0.009, 0.6f}, {4100, 0.004, 0.3f}}, 0.09, 0.3f, 43, sampleRate);
    scaleToPeak(out, 0.7f);
    return out;
}

}  // namespace sounds
