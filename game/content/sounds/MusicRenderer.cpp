#include "game/content/sounds/MusicRenderer.h"

#include "game/content/sounds/Drums.h"
#include "game/content/sounds/Instruments.h"
#include "game/content/sounds/Oscillator.h"
#include "game/content/sounds/Reverb.h"

#include <cmath>
#include <map>

namespace sounds {

namespace {

constexpr float kPeak = 0.85f;
// The echo and the room have died away (below -70 dB) well within this.
constexpr double kSettleSeconds = 5.0;
// Each drum cycles through a few noise variants: enough that repeats are not
// heard, few enough to render each once.
constexpr unsigned kDrumVariants = 4;

struct Buses {
    Samples dry;
    Samples room;  // sent to the reverb
    Samples echo;  // sent to the echo

    explicit Buses(std::size_t n) : dry(n, 0.0f), room(n, 0.0f), echo(n, 0.0f) {}
};

// A song repeats itself: the same pitch held for the same time comes back dozens
// of times, so each distinct note is rendered once and mixed in at its velocity.
void renderParts(const Song& song, int rate, Buses& buses) {
    const double secondsPerBeat = 60.0 / song.bpm;
    for (const Part& part : song.parts) {
        std::map<std::pair<int, long>, Samples> rendered;
        for (const Note& n : part.notes) {
            const double held = n.beats * secondsPerBeat;
            Samples& note = rendered[{n.midi, std::lround(held * rate)}];
            if (note.empty()) renderNote(part.instrument, midiToHz(n.midi), held, 1.0f, rate, note);
            const long at = std::lround(n.beat * secondsPerBeat * rate);
            const float gain = part.gain * n.velocity;
            mixInto(buses.dry, note, at, gain, true);
            if (part.reverbSend > 0.0f) mixInto(buses.room, note, at, gain * part.reverbSend, true);
            if (part.echoSend > 0.0f) mixInto(buses.echo, note, at, gain * part.echoSend, true);
        }
    }
}

void renderDrums(const Song& song, int rate, Buses& buses) {
    const double secondsPerBeat = 60.0 / song.bpm;
    std::map<std::pair<Drum, unsigned>, Samples> rendered;
    unsigned count = 0;
    for (const DrumHit& d : song.drums) {
        const unsigned variant = count++ % kDrumVariants;
        Samples& hit = rendered[{d.drum, variant}];
        if (hit.empty()) renderDrum(d.drum, 1.0f, variant + 1, rate, hit);
        const long at = std::lround(d.beat * secondsPerBeat * rate);
        mixInto(buses.dry, hit, at, song.drumGain * d.velocity, true);
        mixInto(buses.room, hit, at, song.drumGain * song.drumReverbSend * d.velocity, true);
    }
}

}  // namespace

std::size_t songFrameCount(const Song& song, int sampleRate) {
    return static_cast<std::size_t>(std::ceil(song.seconds() * sampleRate));
}

Samples renderSong(const Song& song, int sampleRate) {
    const std::size_t length = songFrameCount(song, sampleRate);
    Buses buses(length);
    renderParts(song, sampleRate, buses);
    renderDrums(song, sampleRate, buses);

    const auto settle = static_cast<std::size_t>(kSettleSeconds * sampleRate);
    Echo echo(song.echoBeats * 60.0 / song.bpm, song.echoFeedback, sampleRate);
    processLooped(buses.echo, settle, [&](float x) { return echo.process(x); });
    for (std::size_t i = 0; i < length; ++i) {
        buses.dry[i] += buses.echo[i];
        buses.room[i] += 0.5f * buses.echo[i];
    }
    Reverb room(sampleRate, song.roomSize);
    processLooped(buses.room, settle, [&](float x) { return room.process(x); });
    for (std::size_t i = 0; i < length; ++i) buses.dry[i] += song.reverbWet * buses.room[i];

    Samples& mix = buses.dry;
    removeOffsetLooped(mix, sampleRate);
    // A gentle saturating bus: drum peaks round off so the tune can sit louder.
    scaleToPeak(mix, 1.3f);
    for (float& s : mix) s = std::tanh(s);
    scaleToPeak(mix, kPeak);
    return std::move(mix);
}

}  // namespace sounds
