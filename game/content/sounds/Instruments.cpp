/*
 * Renders one note at a time by choosing a routine per instrument. Each routine sizes the buffer
 * to the held time plus its own release, overwriting earlier content, then computes the note
 * sample by sample. Two instruments share a frequency-modulation routine; the others shape
 * oscillators or plain sines with an attack-decay-sustain-release envelope, mostly after a
 * low-pass filter. Velocity is a plain factor on the result, and filters and phases are local, so
 * nothing carries over between notes.
 */
#include "game/content/sounds/Instruments.h"

#include "game/content/sounds/Envelope.h"
#include "game/content/sounds/Filters.h"
#include "game/content/sounds/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Turns a pitch offset into a frequency ratio, 1200 cents to the octave. An offset of 5 gives
// about 1.0029, so 440 Hz detuned by -5 and +5 becomes about 438.7 and 441.3 Hz, which beat
// roughly 2.5 times a second.
double cents(double c) { return std::pow(2.0, c / 1200.0); }

// Vibrato that eases in after `delay` seconds, as a player would add it. For a
// few cents the ratio is linear in cents, which saves a pow per sample.
double vibrato(double t, double delay, double depthCents, double hz) {
    if (t < delay) return 1.0;
    constexpr double kRatioPerCent = 0.000577623;  // ln 2 / 1200
    // Full depth arrives 0.25 s after the delay. The sine is also timed from the delay, so the
    // ratio leaves 1 without a jump; at 18 cents it then swings between about 0.990 and 1.010.
    const double ramp = std::min(1.0, (t - delay) / 0.25);
    return 1.0 + kRatioPerCent * depthCents * ramp * sineOfTurns(hz * (t - delay));
}

// Samples of a note: its held time plus release.
std::size_t noteLength(double seconds, int rate) { return static_cast<std::size_t>(seconds * rate) + 1; }

void pulseLead(double hz, double held, float v, int rate, Samples& out) {
    const Adsr env{0.008, 0.18, 0.65f, 0.09};
    out.assign(noteLength(env.length(held), rate), 0.0f);
    const double low = hz * cents(-5), high = hz * cents(5);
    Oscillator a(low, rate), b(high, rate);
    OnePole lp1(3200, rate), lp2(3200, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double vib = vibrato(t, 0.18, 18, 5.2);
        a.setFrequency(low * vib);
        b.setFrequency(high * vib);
        const float s = 0.5f * (a.pulse(0.32) + b.pulse(0.32));
        // Two one-pole filters in series cut the highs twice as steeply as one. The envelope comes
        // after them, so whatever the filters still hold is silenced at the end of the note.
        out[i] = lp2.lowPass(lp1.lowPass(s)) * env.at(t, held) * v;
        a.advance();
        b.advance();
    }
}

void squareLead(double hz, double held, float v, int rate, Samples& out) {
    const Adsr env{0.004, 0.12, 0.55f, 0.06};
    out.assign(noteLength(env.length(held), rate), 0.0f);
    Oscillator o(hz, rate);
    OnePole lp(4500, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        o.setFrequency(hz * vibrato(t, 0.2, 12, 6.0));
        out[i] = lp.lowPass(0.75f * o.pulse(0.5) + 0.25f * o.saw()) * env.at(t, held) * v;
        o.advance();
    }
}

void sawLead(double hz, double held, float v, int rate, Samples& out) {
    const Adsr env{0.006, 0.25, 0.6f, 0.12};
    out.assign(noteLength(env.length(held), rate), 0.0f);
    const double low = hz * cents(-8), high = hz * cents(8);
    // The third oscillator sounds an octave below the note and must follow the same vibrato as the
    // detuned pair, or it would drift against them.
    Oscillator a(low, rate), b(high, rate), sub(hz / 2, rate);
    Biquad lp(Biquad::Kind::LowPass, 3000, 1.1, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double vib = vibrato(t, 0.22, 15, 5.5);
        a.setFrequency(low * vib);
        b.setFrequency(high * vib);
        sub.setFrequency(hz * 0.5 * vib);
        // The cutoff falls from 3300 Hz toward 700 Hz, about 1656 Hz after 0.18 s. Tuning needs a
        // sine and a cosine, so it runs once per 16 samples. It also runs at sample 0, which
        // replaces the constructor's cutoff before any sound is filtered.
        if (i % 16 == 0) lp.tune(700 + 2600 * std::exp(-t / 0.18), 1.1);
        const float s = 0.4f * (a.saw() + b.saw()) + 0.25f * sub.pulse(0.5);
        out[i] = lp.process(s) * env.at(t, held) * v;
        a.advance();
        b.advance();
        sub.advance();
    }
}

// Frequency modulation: a carrier at hz, a modulator at hz * ratio whose depth
// (index) falls from `startIndex` to `endIndex`: bright at the strike, round after.
struct FmVoice {
    double ratio;
    double startIndex;
    double endIndex;
    double indexDecay;
};

// The strike fades by `ampDecay` even while the note is held, and the release then multiplies what
// is left. `sparkle` is the starting level of an extra partial at seven times the pitch.
void fmNote(const FmVoice& fm, double hz, double held, float v, int rate, double ampDecay, double release,
            double sparkle, Samples& out) {
    const double attack = 0.003;
    out.assign(noteLength(held + release, rate), 0.0f);
    // Exponential decays as per-sample factors: no exp in the loop.
    const double indexFall = std::exp(-1.0 / (fm.indexDecay * rate));
    // Multiplying by this factor once per sample leaves 1/e, about 37%, after `ampDecay` seconds
    // at any sample rate.
    const double ampFall = std::exp(-1.0 / (ampDecay * rate));
    const double sparkleFall = std::exp(-1.0 / (0.08 * rate));
    double indexExtra = fm.startIndex - fm.endIndex, amp = 1.0, shine = sparkle;
    const double step = hz / rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Phase in turns, taken straight from the sample index because the pitch is constant, so
        // no rounding error builds up.
        const double carrier = step * static_cast<double>(i);
        const double index = fm.endIndex + indexExtra;
        const double modulator = sineOfTurns(carrier * fm.ratio);
        // The index is in radians while the phase is in turns, hence the division: an index of 2.2
        // shifts the carrier by up to 0.35 of a turn.
        double s = sineOfTurns(carrier + index * modulator / kTwoPi);
        s += shine * sineOfTurns(carrier * 7.0);
        double gain = std::min(1.0, t / attack) * amp;
        // A half cosine from 1 to 0 over the release, 0.5 at its midpoint. The min stops the
        // cosine at half a turn, since beyond it the gain would rise again.
        if (t > held) gain *= 0.5 + 0.5 * cosineOfTurns(0.5 * std::min(1.0, (t - held) / release));
        out[i] = static_cast<float>(s * gain * v * 0.8);
        indexExtra *= indexFall;
        amp *= ampFall;
        shine *= sparkleFall;
    }
}

void bell(double hz, double held, float v, int rate, Samples& out) {
    // The index starts at 2.2 and settles toward 0.25, reaching about 0.97 after 0.25 s.
    fmNote(FmVoice{2.0, 2.2, 0.25, 0.25}, hz, held, v, rate, 1.0, 0.3, 0.06, out);
}

void electricPiano(double hz, double held, float v, int rate, Samples& out) {
    fmNote(FmVoice{1.0, 1.6, 0.3, 0.35}, hz, held, v, rate, 1.4, 0.15, 0.05, out);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // A 4.5 Hz tremolo that moves the gain between 0.9 and 1.0, so it only lowers the level
        // and cannot raise the peak.
        out[i] *= static_cast<float>(1.0 - 0.1 * (0.5 + 0.5 * sineOfTurns(4.5 * static_cast<double>(i) / rate)));
    }
}

void sawStab(double hz, double held, float v, int rate, Samples& out) {
    const Adsr env{0.004, 0.12, 0.45f, 0.07};
    out.assign(noteLength(env.length(held), rate), 0.0f);
    // There is no vibrato here, so the detuned pitches are set once and stay put.
    Oscillator a(hz * cents(-6), rate), b(hz * cents(6), rate);
    Biquad lp(Biquad::Kind::LowPass, 2400, 0.9, rate);  // retuned as it closes
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        if (i % 16 == 0) lp.tune(700 + 2400 * std::exp(-t / 0.12), 0.9);
        out[i] = lp.process(0.5f * (a.saw() + b.saw())) * env.at(t, held) * v;
        a.advance();
        b.advance();
    }
}

void chipArp(double hz, double held, float v, int rate, Samples& out) {
    const Adsr env{0.002, 0.05, 0.5f, 0.03};
    out.assign(noteLength(env.length(held), rate), 0.0f);
    Oscillator o(hz, rate);
    OnePole lp(5000, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        out[i] = lp.lowPass(o.pulse(0.25)) * env.at(t, held) * v;
        o.advance();
    }
}

void pad(double hz, double held, float v, int rate, Samples& out) {
    // With this slow attack a short note never reaches full level: held for 0.2 s it gets to 0.2 /
    // 0.35, about 0.57, and the release starts from there.
    const Adsr env{0.35, 0.3, 0.85f, 0.6};
    out.assign(noteLength(env.length(held), rate), 0.0f);
    Oscillator a(hz * cents(-9), rate), b(hz, rate), c(hz * cents(9), rate);
    OnePole lp1(1100, rate), lp2(1100, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The average keeps three saws within the range of one, even when their peaks line up.
        const float s = (a.saw() + b.saw() + c.saw()) / 3.0f;
        out[i] = lp2.lowPass(lp1.lowPass(s)) * env.at(t, held) * v;
        a.advance();
        b.advance();
        c.advance();
    }
}

void sawBass(double hz, double held, float v, int rate, Samples& out) {
    const Adsr env{0.003, 0.15, 0.7f, 0.05};
    out.assign(noteLength(env.length(held), rate), 0.0f);
    Oscillator o(hz, rate);
    Biquad lp(Biquad::Kind::LowPass, 1700, 1.3, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        if (i % 16 == 0) lp.tune(300 + 1400 * std::exp(-t / 0.09), 1.3);
        // The sine bypasses the filter, so the fundamental stays strong as the cutoff closes from
        // 1700 Hz toward 300 Hz.
        out[i] = (lp.process(0.6f * o.saw()) + 0.5f * o.sine()) * env.at(t, held) * v;
        o.advance();
    }
}

void chipBass(double hz, double held, float v, int rate, Samples& out) {
    const Adsr env{0.002, 0.05, 0.9f, 0.03};
    out.assign(noteLength(env.length(held), rate), 0.0f);
    Oscillator o(hz, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        out[i] = o.triangle() * env.at(t, held) * v;
        o.advance();
    }
}

void roundBass(double hz, double held, float v, int rate, Samples& out) {
    const Adsr env{0.008, 0.3, 0.75f, 0.12};
    out.assign(noteLength(env.length(held), rate), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double p = hz * t;
        // The three weights add up to 1.3, so the 0.8 below bounds the sum at 1.04 even if all the
        // partials peaked together.
        const double s = sineOfTurns(p) + 0.22 * sineOfTurns(2 * p) + 0.08 * sineOfTurns(3 * p);
        out[i] = static_cast<float>(s * 0.8) * env.at(t, held) * v;
    }
}

}  // namespace

void renderNote(Instrument instrument, double hz, double heldSeconds, float velocity, int sampleRate, Samples& out) {
    // The floor gives a zero or negative length a 10 ms note. Without it, a negative total would
    // be converted to an unsigned sample count when the buffer is sized.
    const double held = std::max(heldSeconds, 0.01);
    switch (instrument) {
        case Instrument::PulseLead: pulseLead(hz, held, velocity, sampleRate, out); break;
        case Instrument::SquareLead: squareLead(hz, held, velocity, sampleRate, out); break;
        case Instrument::SawLead: sawLead(hz, held, velocity, sampleRate, out); break;
        case Instrument::Bell: bell(hz, held, velocity, sampleRate, out); break;
        case Instrument::ElectricPiano: electricPiano(hz, held, velocity, sampleRate, out); break;
        case Instrument::SawStab: sawStab(hz, held, velocity, sampleRate, out); break;
        case Instrument::ChipArp: chipArp(hz, held, velocity, sampleRate, out); break;
        case Instrument::Pad: pad(hz, held, velocity, sampleRate, out); break;
        case Instrument::SawBass: sawBass(hz, held, velocity, sampleRate, out); break;
        case Instrument::ChipBass: chipBass(hz, held, velocity, sampleRate, out); break;
        case Instrument::RoundBass: roundBass(hz, held, velocity, sampleRate, out); break;
    }
}

}  // namespace sounds
