/*
 * Renders single drum hits. The entry function seeds one noise source and picks a routine, which
 * resizes the caller's buffer, discards what it held and fills it from filtered noise, with sines
 * for the pitched drums, under a short envelope. Velocity multiplies the sample after any
 * non-linear step, which is what keeps a hit proportional to it.
 */
#include "game/content/sounds/Drums.h"

#include "game/content/sounds/Envelope.h"
#include "game/content/sounds/Filters.h"
#include "game/content/sounds/Noise.h"
#include "game/content/sounds/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace sounds {

namespace {

void kick(float v, Noise& noise, int rate, Samples& out) {
    const Strike body{0.001, 0.16, 0.4};
    const Strike click{0.0005, 0.003, 0.012};
    out.assign(static_cast<std::size_t>(body.length * rate), 0.0f);
    OnePole lp(3000, rate);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Falls from 158 Hz toward 48 Hz, about 88 Hz after 35 ms. Summing the phase per sample
        // keeps the sweep continuous.
        phase += (48.0 + 110.0 * std::exp(-t / 0.035)) / rate;  // the pitch drops as the skin settles
        const double s = sineOfTurns(phase) * body.at(t) + 0.3 * lp.lowPass(noise.next()) * click.at(t);
        // Dividing by tanh(1.5) maps 1 back to 1 while lifting quieter levels: 0.5 becomes about
        // 0.70. Velocity stays outside the tanh so a soft hit has the same shape as a loud one.
        out[i] = static_cast<float>(std::tanh(1.5 * s) / std::tanh(1.5)) * v;
    }
}

void snare(float v, Noise& noise, int rate, Samples& out) {
    const Strike tone{0.001, 0.05, 0.2};
    const Strike rattle{0.001, 0.07, 0.28};
    // Sized by the rattle, which outlasts the drum tone by 80 ms; the tone's envelope gives 0 past
    // its own end.
    out.assign(static_cast<std::size_t>(rattle.length * rate), 0.0f);
    Biquad hp(Biquad::Kind::HighPass, 1200, 0.7, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double drum = (0.5 * sineOfTurns(190 * t) + 0.2 * sineOfTurns(330 * t)) * tone.at(t);
        out[i] = static_cast<float>(drum + 0.8 * hp.process(noise.next()) * rattle.at(t)) * v;
    }
}

void hat(float v, double decay, double length, Noise& noise, int rate, Samples& out) {
    const Strike env{0.0005, decay, length};
    out.assign(static_cast<std::size_t>(length * rate), 0.0f);
    Biquad hp(Biquad::Kind::HighPass, 7000, 0.7, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = 0.3f * hp.process(noise.next()) * env.at(static_cast<double>(i) / rate) * v;
    }
}

void clap(float v, Noise& noise, int rate, Samples& out) {
    // A burst lasts 11 ms, equal to the spacing between its copies, so one ends as the next
    // begins. The envelope is 0 for negative times, which keeps a delayed copy silent until its
    // turn. The tail runs from 30 ms to 280 ms, inside the 300 ms buffer.
    const Strike burst{0.0005, 0.004, 0.011};
    const Strike tail{0.001, 0.06, 0.25};
    out.assign(static_cast<std::size_t>(0.3 * rate), 0.0f);
    Biquad bp(Biquad::Kind::BandPass, 1300, 1.2, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Several hands a few milliseconds apart, then the room.
        const double env = burst.at(t) + burst.at(t - 0.011) + burst.at(t - 0.022) + tail.at(t - 0.03);
        out[i] = static_cast<float>(1.6 * bp.process(noise.next()) * env) * v;
    }
}

void rim(float v, Noise& noise, int rate, Samples& out) {
    const Strike env{0.0003, 0.01, 0.06};
    out.assign(static_cast<std::size_t>(env.length * rate), 0.0f);
    Biquad bp(Biquad::Kind::BandPass, 2500, 2.0, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        out[i] = static_cast<float>((0.6 * sineOfTurns(1650 * t) + 0.6 * bp.process(noise.next())) * env.at(t)) * v;
    }
}

void shaker(float v, Noise& noise, int rate, Samples& out) {
    out.assign(static_cast<std::size_t>(0.08 * rate), 0.0f);
    Biquad hp(Biquad::Kind::HighPass, 5000, 0.7, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // A 10 ms linear rise, then an exponential fall. The last factor slopes to nearly 0 at the
        // final sample, because at 80 ms the exponential alone would still be at about 0.03.
        const double env = std::min(1.0, t / 0.01) * std::exp(-std::max(0.0, t - 0.01) / 0.02) *
                           (1.0 - static_cast<double>(i) / static_cast<double>(out.size()));
        out[i] = static_cast<float>(0.35 * hp.process(noise.next()) * env) * v;
    }
}

}  // namespace

void renderDrum(Drum drum, float velocity, unsigned seed, int sampleRate, Samples& out) {
    Noise noise(seed);
    switch (drum) {
        case Drum::Kick: kick(velocity, noise, sampleRate, out); break;
        case Drum::Snare: snare(velocity, noise, sampleRate, out); break;
        // Closed and open hats share one routine and differ only in decay and length.
        case Drum::ClosedHat: hat(velocity, 0.018, 0.07, noise, sampleRate, out); break;
        case Drum::OpenHat: hat(velocity, 0.12, 0.35, noise, sampleRate, out); break;
        case Drum::Clap: clap(velocity, noise, sampleRate, out); break;
        case Drum::Rim: rim(velocity, noise, sampleRate, out); break;
        case Drum::Shaker: shaker(velocity, noise, sampleRate, out); break;
    }
}

}  // namespace sounds
