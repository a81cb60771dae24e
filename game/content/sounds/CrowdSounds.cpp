/*
 * Mixes crowds out of many short voices added into one buffer at staggered times. Each voice is a
 * sawtooth with some noise, run through three band-pass filters in parallel; the cheer also gets
 * claps, whistles and an overall swell. One seeded random source feeds the voices and claps in
 * turn, so adding, removing or reordering a draw changes what is generated after it. Room and peak
 * scaling come last because they act on the whole mix.
 */
#include "game/content/sounds/CrowdSounds.h"

#include "game/content/sounds/Envelope.h"
#include "game/content/sounds/Filters.h"
#include "game/content/sounds/Noise.h"
#include "game/content/sounds/Oscillator.h"
#include "game/content/sounds/Reverb.h"

#include <cmath>
#include <numbers>

namespace sounds {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The resonances of the mouth that make a buzz into a vowel.
struct Vowel {
    double f1, f2, f3;
    float g2, g3;
};
constexpr Vowel kOo{320, 870, 2250, 0.45f, 0.12f};
constexpr Vowel kAh{730, 1100, 2450, 0.6f, 0.2f};
constexpr Vowel kEh{550, 1800, 2500, 0.5f, 0.2f};

// One voice: pitch glides from `startHz` by `bendSemitones` over the shout.
struct Shout {
    double start;
    double held;
    double startHz;
    double bendSemitones;
    Vowel vowel;
    float gain;
};

void addVoice(Samples& out, const Shout& s, Noise& random, int rate) {
    // The attack varies per voice so that the crowd does not enter as one. With a sustain of 1 the
    // zero decay has nothing to do, and the envelope skips that stage without dividing by it.
    const Adsr env{0.12 + 0.1 * random.range(0.0f, 1.0f), 0.0, 1.0f, 0.3};
    Biquad f1(Biquad::Kind::BandPass, s.vowel.f1, 6.0, rate);
    Biquad f2(Biquad::Kind::BandPass, s.vowel.f2, 8.0, rate);
    Biquad f3(Biquad::Kind::BandPass, s.vowel.f3, 10.0, rate);
    Oscillator glottis(s.startHz, rate);
    const double vibratoHz = random.range(4.0f, 6.5f);
    const double length = env.length(s.held);
    const auto begin = static_cast<std::size_t>(s.start * rate);
    // A voice that would run past the buffer is cut there. The cheer's latest, longest shout just
    // fits: 2.5 + 0.8 + 0.3 s of release is 3.6 s.
    for (std::size_t i = 0; i < static_cast<std::size_t>(length * rate) && begin + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        if (i % 16 == 0) {  // pitch moves slowly: retune every 16 samples
            // The bend is spread over the held time and the release together, so the pitch is
            // still moving while the voice fades. A bend of -5 semitones ends at 2^(-5/12), about
            // 0.75 of the starting pitch.
            const double bend = s.bendSemitones * std::min(1.0, t / length);
            const double vib = 0.25 * sineOfTurns(vibratoHz * t);
            glottis.setFrequency(s.startHz * std::exp2((bend + vib) / 12.0));
        }
        const float source = glottis.saw() + 0.15f * random.next();  // a little breath
        const float voiced = f1.process(source) + s.vowel.g2 * f2.process(source) + s.vowel.g3 * f3.process(source);
        out[begin + i] += voiced * env.at(t, s.held) * s.gain;
        glottis.advance();
    }
}

// A crowd spans deep and high voices.
double crowdPitch(Noise& random, double low, double high) { return low * std::pow(high / low, random.range(0.0f, 1.0f)); }

void addClap(Samples& out, double at, float gain, Noise& random, int rate) {
    const Strike env{0.0005, 0.006, 0.03};
    Biquad tone(Biquad::Kind::BandPass, random.range(900.0f, 2500.0f), 1.5, rate);
    const auto begin = static_cast<std::size_t>(at * rate);
    for (std::size_t i = 0; i < static_cast<std::size_t>(env.length * rate) && begin + i < out.size(); ++i) {
        out[begin + i] += gain * 3.0f * tone.process(random.next()) * env.at(static_cast<double>(i) / rate);
    }
}

void addWhistle(Samples& out, double at, double length, double hz, int rate) {
    const Adsr env{0.04, 0.0, 1.0f, 0.12};
    double phase = 0.0;
    const auto begin = static_cast<std::size_t>(at * rate);
    for (std::size_t i = 0; i < static_cast<std::size_t>(env.length(length) * rate) && begin + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Starts at 70% of the target pitch and reaches it after 0.25 s, so 2600 Hz begins at 1820
        // Hz. Because the pitch keeps changing, the phase has to be summed step by step; frequency
        // times time would give a different sweep.
        const double glide = hz * (0.7 + 0.3 * std::min(1.0, t / 0.25)) * (1.0 + 0.01 * std::sin(kTwoPi * 6.0 * t));
        phase += glide / rate;
        out[begin + i] += 0.5f * static_cast<float>(std::sin(kTwoPi * phase)) * env.at(t, length);
    }
}

}  // namespace

Samples synthCrowdOoh(int sampleRate) {
    Samples out(static_cast<std::size_t>(1.8 * sampleRate), 0.0f);
    Noise random(21);
    for (int v = 0; v < 28; ++v) {
        // Braced initialisers are evaluated left to right, which keeps the order of the random
        // draws fixed.
        const Shout s{random.range(0.0f, 0.15f), random.range(0.9f, 1.15f), crowdPitch(random, 110.0, 300.0),
                      random.range(-5.0f, -3.0f), kOo, random.range(0.6f, 1.0f)};
        addVoice(out, s, random, sampleRate);
    }
    addRoom(out, sampleRate, 1.0f, 0.35, 0.55f);
    scaleToPeak(out, 0.8f);
    return out;
}

Samples synthCrowdCheering(int sampleRate) {
    constexpr double kLength = 3.6;
    Samples out(static_cast<std::size_t>(kLength * sampleRate), 0.0f);
    Noise random(33);
    const Vowel vowels[] = {kAh, kEh, kOo};
    for (int v = 0; v < 36; ++v) {
        const int shouts = 2 + v % 2;
        for (int k = 0; k < shouts; ++k) {
            const Shout s{random.range(0.0f, 2.5f), random.range(0.3f, 0.8f), crowdPitch(random, 180.0, 420.0),
                          random.range(-2.0f, 3.0f), vowels[(v + k) % 3], random.range(0.4f, 0.9f)};
            addVoice(out, s, random, sampleRate);
        }
    }
    // Applause: thickest in the middle of the cheer.
    for (int c = 0; c < 700; ++c) {
        // Two draws that sum to zero put a clap at 0.05 + 3.1 * 0.5 = 1.6 s.
        const double at = 0.05 + 3.1 * (0.5 + 0.5 * (random.next() + random.next()) * 0.5);
        addClap(out, at, random.range(0.3f, 1.0f), random, sampleRate);
    }
    addWhistle(out, 0.4, 0.5, 2600, sampleRate);
    addWhistle(out, 1.5, 0.4, 2300, sampleRate);
    // The whole crowd swells in and dies away.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double rise = std::min(1.0, t / 0.25);
        // Half a cosine takes the gain from 1 at 2.5 s to 0 at 3.6 s, passing 0.5 at 3.05 s. It is
        // applied before addRoom, so the room is fed the faded crowd.
        const double fall = t < 2.5 ? 1.0 : 0.5 + 0.5 * std::cos(std::numbers::pi * std::min(1.0, (t - 2.5) / (kLength - 2.5)));
        out[i] *= static_cast<float>(rise * fall);
    }
    addRoom(out, sampleRate, 0.8f, 0.4, 0.6f);
    scaleToPeak(out, 0.8f);
    return out;
}

}  // namespace sounds
