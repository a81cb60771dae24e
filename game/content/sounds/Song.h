// A piece of music as data: tempo, length in bars, instrument parts holding notes,
// drum hits, and how much echo and room each part gets. Notes are placed in beats
// from the start; a note that runs past the last bar rings on into the first,
// because every song is rendered as a seamless loop.
#pragma once

#include <string>
#include <vector>

namespace sounds {

enum class Instrument {
    PulseLead,      // reedy pulse lead with delayed vibrato
    SquareLead,     // bright square lead
    SawLead,        // two detuned saws through a swept low pass
    Bell,           // soft FM bell
    ElectricPiano,  // FM tine piano
    SawStab,        // short filtered saw chord hits
    ChipArp,        // thin fast pulse for arpeggios
    Pad,            // slow detuned saw pad
    SawBass,        // saw and sub with a plucked filter
    ChipBass,       // triangle bass
    RoundBass,      // warm sine bass
};

enum class Drum { Kick, Snare, ClosedHat, OpenHat, Clap, Rim, Shaker };

struct Note {
    double beat = 0.0;
    double beats = 1.0;  // held length
    int midi = 60;
    float velocity = 0.8f;
};

struct Part {
    Instrument instrument = Instrument::Pad;
    float gain = 1.0f;
    float reverbSend = 0.0f;
    float echoSend = 0.0f;
    std::vector<Note> notes;
};

struct DrumHit {
    double beat = 0.0;
    Drum drum = Drum::Kick;
    float velocity = 0.8f;
};

struct Song {
    std::string name;
    double bpm = 120.0;
    int bars = 32;
    int beatsPerBar = 4;
    std::vector<Part> parts;
    std::vector<DrumHit> drums;
    float drumGain = 1.0f;
    float drumReverbSend = 0.08f;
    double echoBeats = 0.75;  // a dotted eighth
    float echoFeedback = 0.35f;
    float reverbWet = 0.3f;
    float roomSize = 0.6f;
    // Composition mistakes found while writing the song (bad note names, phrases
    // that do not fill their bars); empty for a well-formed song.
    std::vector<std::string> errors;

    double beats() const { return static_cast<double>(bars) * beatsPerBar; }
    double seconds() const { return beats() * 60.0 / bpm; }
};

}  // namespace sounds
