/*
 * Computes the pickup, checkpoint and countdown sounds as sample buffers at the caller's rate.
 * Bells are mixed into a silent buffer at their start times, while beeps create their own buffer.
 * Room sound, where used, is added before the final scaling, so that the peak is set on the
 * finished mix.
 */
#include "game/content/sounds/ChimeSounds.h"

#include "game/content/sounds/Envelope.h"
#include "game/content/sounds/Oscillator.h"
#include "game/content/sounds/Reverb.h"

#include <cmath>
#include <numbers>

namespace sounds {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A struck bell at `hz`: the fundamental rings longest, the upper partials
// (one slightly inharmonic) give the shine and die first.
void addBell(Samples& out, double at, double hz, double decay, double length, float gain, int rate) {
    struct Partial {
        double ratio;
        float level;
        double decayScale;
    };
    constexpr Partial kPartials[] = {{1.0, 1.0f, 1.0}, {2.0, 0.45f, 0.6}, {3.0, 0.2f, 0.4}, {4.2, 0.08f, 0.3}};
    const auto begin = static_cast<std::size_t>(at * rate);
    // A bell running past the buffer's end is cut there; the buffer does not grow.
    for (std::size_t i = 0; i < static_cast<std::size_t>(length * rate) && begin + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double s = 0.0;
        for (const Partial& p : kPartials) {
            // Leaves out partials close to half the sample rate, which would fold back as false
            // tones. At 16000 Hz the limit is 7200, so C7 (about 2093 Hz) loses its 4.2 partial at
            // about 8790.
            if (hz * p.ratio > rate * 0.45) continue;
            s += p.level * Strike{0.002, decay * p.decayScale, length}.at(t) * std::sin(kTwoPi * hz * p.ratio * t);
        }
        out[begin + i] += gain * static_cast<float>(s);
    }
}

// A soft square (odd harmonics, band-limited) held for `held` seconds.
Samples beep(double hz, double held, double release, int rate) {
    const Adsr env{0.004, 0.05, 0.8f, release};
    // The extra sample keeps the buffer from being empty when the length rounds down to 0.
    Samples out(static_cast<std::size_t>(env.length(held) * rate) + 1, 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double p = kTwoPi * hz * t;
        const double s = std::sin(p) + 0.3 * std::sin(3 * p) + 0.12 * std::sin(5 * p);
        out[i] = static_cast<float>(s) * env.at(t, held);
    }
    return out;
}

}  // namespace

Samples synthCoinPickup(int sampleRate) {
    Samples out(static_cast<std::size_t>(0.5 * sampleRate), 0.0f);
    addBell(out, 0.0, midiToHz(83), 0.05, 0.09, 0.8f, sampleRate);   // B5, cut short by...
    // Starts 15 ms before the first bell's 0.09 s are over, and ends at 0.495 s, just inside the
    // buffer.
    addBell(out, 0.075, midiToHz(88), 0.22, 0.42, 1.0f, sampleRate);  // ...E6, which rings
    addRoom(out, sampleRate, 0.5f, 0.2, 0.4f);
    scaleToPeak(out, 0.8f);
    return out;
}

Samples synthCheckpointChime(int sampleRate) {
    Samples out(static_cast<std::size_t>(1.2 * sampleRate), 0.0f);
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    // The last strike begins at 0.255 s and ends at 1.155 s, within the 1.2 s buffer. Longer
    // spacing or ringing needs a longer buffer.
    for (int i = 0; i < 4; ++i) addBell(out, 0.085 * i, midiToHz(notes[i]), 0.35, 0.9, i == 3 ? 1.0f : 0.8f, sampleRate);
    addRoom(out, sampleRate, 0.7f, 0.45, 0.55f);
    scaleToPeak(out, 0.8f);
    return out;
}

Samples synthCountdownBeep(int sampleRate) {
    Samples out = beep(midiToHz(81), 0.12, 0.04, sampleRate);  // A5
    scaleToPeak(out, 0.7f);
    return out;
}

Samples synthCountdownFinalBeep(int sampleRate) {
    Samples out = beep(midiToHz(93), 0.55, 0.25, sampleRate);  // A6, an octave up and long
    addRoom(out, sampleRate, 0.4f, 0.25, 0.4f);
    scaleToPeak(out, 0.75f);
    return out;
}

}  // namespace sounds
