/*
 * Turns compact phrase text into timed notes and drum hits, all appended to the one song this
 * object holds. Each phrase method walks its text or grid in sixteenth steps, converts bar and
 * step to beats (four steps to a beat) and sets loudness from the step's place in the bar. The
 * tonal phrases need a part index, so addPart comes before them; drum hits go to the song itself.
 * A mistake is recorded in the song's errors and ends that call, while notes it had already placed
 * stay. finish moves the song out, so it is the last call.
 */
#include "game/content/sounds/SongWriter.h"

#include <optional>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace sounds {

namespace {
// beatOfStep in the header has its own literal 16; the two must agree or notes drift from their
// bars.
constexpr int kStepsPerBar = 16;

// Semitones above C, with -1 for anything else. Only capitals count, which leaves 'b' free as the
// flat sign and 'r' as the rest.
int pitchClassOf(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

// The lowest note of pitch class `pc` at or above `lowestMidi`.
int placeAbove(int pc, int lowestMidi) { return lowestMidi + ((pc - lowestMidi % 12) % 12 + 12) % 12; }

// The results are views into `text`, so they last only as long as its characters do.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // Trailing spaces leave `start` at the end of the text; without this test they would add
        // an empty word.
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}
}  // namespace

SongWriter::SongWriter(std::string name, double bpm, int bars) {
    song_.name = std::move(name);
    song_.bpm = bpm;
    song_.bars = bars;
}

int SongWriter::addPart(Instrument instrument, float gain, float reverbSend, float echoSend) {
    Part part;
    part.instrument = instrument;
    part.gain = gain;
    part.reverbSend = reverbSend;
    part.echoSend = echoSend;
    song_.parts.push_back(std::move(part));
    // The index is a position in `parts`, and stays good because this class only appends there.
    return static_cast<int>(song_.parts.size()) - 1;
}

void SongWriter::error(std::string message) { song_.errors.push_back(song_.name + ": " + std::move(message)); }

// Downbeats a little stronger, off-sixteenths a little softer: a pulse to ride on.
float SongWriter::accent(int step) const {
    // Steps 0 and 8 give 1.0, steps 4 and 12 give 0.92, the other even steps 0.84 and odd ones
    // 0.78.
    if (step % 4 == 0) return step % 8 == 0 ? 1.0f : 0.92f;
    return step % 2 == 0 ? 0.84f : 0.78f;
}

// Takes a letter, an optional '#' or 'b', then an octave number. `midi` is written only on
// success.
bool SongWriter::parseNote(std::string_view name, int& midi) {
    if (name.empty()) return false;
    const int pc = pitchClassOf(name[0]);
    if (pc < 0) return false;
    std::size_t i = 1;
    int shift = 0;
    // The shift is kept apart from the pitch class so it can cross an octave line: "Cb4" becomes
    // 60 - 1 = 59, just under C4.
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) shift = name[i++] == '#' ? 1 : -1;
    int octave = 0;
    const auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    // The number must run to the end of the name, so both "A" and "A4x" fail.
    if (ec != std::errc() || end != name.data() + name.size()) return false;
    // Octave 4 starts at 60: "A4" is 5 * 12 + 9 = 69, and "Bb3" is 4 * 12 + 11 - 1 = 58.
    midi = (octave + 1) * 12 + pc + shift;
    return true;
}

// The root is written before the quality is known, so after a false result `out` may be half
// filled and callers must drop it.
bool SongWriter::parseChord(std::string_view symbol, Chord& out) {
    if (symbol.empty()) return false;
    int pc = pitchClassOf(symbol[0]);
    if (pc < 0) return false;
    std::size_t i = 1;
    if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) pc += symbol[i++] == '#' ? 1 : -1;
    // Wraps the two edges: "Cb" gives -1 and becomes 11, "B#" gives 12 and becomes 0.
    out.root = (pc + 12) % 12;
    const std::string_view quality = symbol.substr(i);
    // Intervals are semitones above the root, root first. bass() reads the second entry as its
    // third, so that order matters.
    if (quality.empty()) out.intervals = {0, 4, 7};
    else if (quality == "m") out.intervals = {0, 3, 7};
    else if (quality == "7") out.intervals = {0, 4, 7, 10};
    else if (quality == "m7") out.intervals = {0, 3, 7, 10};
    else if (quality == "maj7") out.intervals = {0, 4, 7, 11};
    else if (quality == "sus4") out.intervals = {0, 5, 7};
    else if (quality == "5") out.intervals = {0, 7};
    else if (quality == "dim") out.intervals = {0, 3, 6};
    else return false;
    return true;
}

// Every chord tone within the octave from `lowestMidi`: close voicings that move
// little from chord to chord.
std::vector<int> SongWriter::voicing(const Chord& chord, int lowestMidi) const {
    std::vector<int> notes;
    // A root plus interval may pass 11; placeAbove folds it back. Am from 60 has 9, 12 and 16,
    // which land on 69, 60 and 64, sorted below to 60, 64, 69.
    for (int interval : chord.intervals) notes.push_back(placeAbove(chord.root + interval, lowestMidi));
    // Index 0 must be the lowest tone, since arpeggio digits count upwards from it. That tone need
    // not be the root.
    std::sort(notes.begin(), notes.end());
    return notes;
}

// Counts the struck step plus the dashes after it, stopping at the grid's end, so a hold never
// runs into the next bar. "x--." from step 0 gives 3.
int SongWriter::heldSteps(std::string_view grid, int step) {
    int length = 1;
    while (step + length < static_cast<int>(grid.size()) && grid[static_cast<std::size_t>(step + length)] == '-') ++length;
    return length;
}

void SongWriter::melody(int part, int bar, int bars, std::string_view text, int transpose) {
    // Cursor in sixteenths from the phrase's start, free to run over several bars: "A4:2 C5:2 E5:4
    // r:8" moves it to 2, 4, 8 and 16.
    int step = 0;
    for (std::string_view word : words(text)) {
        const auto colon = word.find(':');
        int steps = 0;
        const auto lengthText = colon == std::string_view::npos ? std::string_view{} : word.substr(colon + 1);
        const auto [end, ec] = std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), steps);
        if (colon == std::string_view::npos || ec != std::errc() || steps <= 0) {
            error("bad melody note '" + std::string(word) + "'");
            return;
        }
        const std::string_view name = word.substr(0, colon);
        // A rest adds no note but still moves the cursor below.
        if (name != "r") {
            int midi = 0;
            if (!parseNote(name, midi)) {
                error("unknown note '" + std::string(name) + "'");
                return;
            }
            // Slightly detached: a held note sounds 90% of its written length.
            song_.parts[static_cast<std::size_t>(part)].notes.push_back(
                Note{beatOfStep(bar, step), steps / 4.0 * 0.9, midi + transpose, 0.9f * accent(step % kStepsPerBar)});
        }
        step += steps;
    }
    // A wrong total is only reported; the notes are already in the song.
    if (step != bars * kStepsPerBar) {
        error("melody at bar " + std::to_string(bar) + " lasts " + std::to_string(step) + " sixteenths, not " +
              std::to_string(bars * kStepsPerBar));
    }
}

std::optional<std::vector<int>> SongWriter::barVoicing(std::initializer_list<std::string_view> perBar, int bar,
                                                      int lowestMidi) {
    Chord chord;
    // `bar` counts from the phrase's start, not the song's: with four chords, bar 5 takes index 1.
    // Callers refuse an empty list first, as the remainder by zero would be undefined.
    const std::string_view symbol = *(perBar.begin() + bar % static_cast<int>(perBar.size()));
    if (!parseChord(symbol, chord)) {
        error("unknown chord '" + std::string(symbol) + "'");
        return std::nullopt;
    }
    return voicing(chord, lowestMidi);
}

void SongWriter::chords(int part, int bar, int bars, std::initializer_list<std::string_view> perBar,
                        std::string_view grid, int lowestMidi) {
    if (grid.size() != kStepsPerBar || perBar.size() == 0) {
        error("a chord rhythm needs 16 steps and at least one chord");
        return;
    }
    for (int b = 0; b < bars; ++b) {
        const std::optional<std::vector<int>> voiced = barVoicing(perBar, b, lowestMidi);
        if (!voiced) return;
        const std::vector<int>& notes = *voiced;
        for (int step = 0; step < kStepsPerBar; ++step) {
            if (grid[static_cast<std::size_t>(step)] != 'x') continue;
            // Struck chords sound 92% of their written length, so "x---" lasts 0.92 beats and
            // leaves a gap before the next strike.
            const double beats = heldSteps(grid, step) / 4.0 * 0.92;
            for (int midi : notes) {
                song_.parts[static_cast<std::size_t>(part)].notes.push_back(
                    Note{beatOfStep(bar + b, step), beats, midi, 0.75f * accent(step)});
            }
        }
    }
}

void SongWriter::arpeggio(int part, int bar, int bars, std::initializer_list<std::string_view> perBar,
                          std::string_view grid, int lowestMidi) {
    if (grid.size() != kStepsPerBar || perBar.size() == 0) {
        error("an arpeggio needs 16 steps and at least one chord");
        return;
    }
    for (int b = 0; b < bars; ++b) {
        const std::optional<std::vector<int>> voiced = barVoicing(perBar, b, lowestMidi);
        if (!voiced) return;
        const std::vector<int>& notes = *voiced;
        const int count = static_cast<int>(notes.size());
        for (int step = 0; step < kStepsPerBar; ++step) {
            const char c = grid[static_cast<std::size_t>(step)];
            // Dashes are passed over here, having been counted by heldSteps at the digit before
            // them.
            if (c < '0' || c > '9') continue;
            const int index = c - '0';
            // Digits past the last chord tone start again an octave higher. On a triad, 4 gives
            // tone 4 % 3 = 1 raised by 12, and 9 gives tone 0 raised by 36.
            const int midi = notes[static_cast<std::size_t>(index % count)] + 12 * (index / count);
            song_.parts[static_cast<std::size_t>(part)].notes.push_back(
                Note{beatOfStep(bar + b, step), heldSteps(grid, step) / 4.0 * 0.8, midi, 0.7f * accent(step)});
        }
    }
}

void SongWriter::bass(int part, int bar, int bars, std::initializer_list<std::string_view> perBar,
                      std::string_view grid, int lowestMidi) {
    if (grid.size() != kStepsPerBar || perBar.size() == 0) {
        error("a bass line needs 16 steps and at least one chord");
        return;
    }
    for (int b = 0; b < bars; ++b) {
        Chord chord;
        // Parsed here rather than through barVoicing, because the line needs the root and the
        // chord's own intervals, which a sorted voicing no longer tells apart.
        const std::string_view symbol = *(perBar.begin() + b % static_cast<int>(perBar.size()));
        if (!parseChord(symbol, chord)) {
            error("unknown chord '" + std::string(symbol) + "'");
            return;
        }
        // With `lowestMidi` 28, an E root stays at 28 and an A root goes to 33.
        const int root = placeAbove(chord.root, lowestMidi);
        for (int step = 0; step < kStepsPerBar; ++step) {
            int offset = 0;
            switch (grid[static_cast<std::size_t>(step)]) {
                case 'R': offset = 0; break;
                // Follows the chord: 3 semitones in a minor chord, 4 in a major, 5 in a sus4, and
                // 7 in a "5" chord.
                case '3': offset = chord.intervals.size() > 1 ? chord.intervals[1] : 4; break;
                case '5': offset = 7; break;
                case '7': offset = 10; break;
                case '8': offset = 12; break;
                // Continues the step loop, not the switch, so holds and rests add no note.
                default: continue;
            }
            song_.parts[static_cast<std::size_t>(part)].notes.push_back(
                Note{beatOfStep(bar + b, step), heldSteps(grid, step) / 4.0 * 0.85, root + offset, 0.85f * accent(step)});
        }
    }
}

void SongWriter::drums(int bar, int bars, Drum drum, std::string_view grid) {
    // Whole bars keep the repeats on the bar line; the size is also the divisor below, so it must
    // not be zero.
    if (grid.empty() || grid.size() % kStepsPerBar != 0) {
        error("a drum grid needs a whole number of 16-step bars");
        return;
    }
    const int steps = bars * kStepsPerBar;
    for (int step = 0; step < steps; ++step) {
        // A 32-step grid over four bars is played twice.
        const char c = grid[static_cast<std::size_t>(step) % grid.size()];
        const float velocity = c == 'X' ? 1.0f : c == 'x' ? 0.78f : c == 'o' ? 0.45f : 0.0f;
        if (velocity > 0.0f) song_.drums.push_back(DrumHit{beatOfStep(bar, step), drum, velocity});
    }
}

}  // namespace sounds
