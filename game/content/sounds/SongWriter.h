// Writes a Song from compact text, bar by bar, the way the tracks are composed:
//   melody   "A4:2 C5:2 E5:4 r:8"  note names with octave, lengths in sixteenths
//   chords   one symbol per bar ("Am", "F", "C#m7", "Bbmaj7", "Dsus4", "E5"),
//            struck in a 16-step rhythm grid: 'x' strike, '-' hold, '.' rest
//   arpeggio a 16-step grid of chord-tone indexes ('0' lowest, '3' an octave up...)
//   bass     a 16-step grid of degrees: 'R' root, '3' third, '5' fifth,
//            '7' seventh, '8' octave; '-' hold, '.' rest
//   drums    a grid of 16 steps per bar, repeated: 'X' accent, 'x' hit, 'o' soft
// Mistakes (unknown names, phrases longer or shorter than their bars) are kept
// in Song::errors rather than thrown, so a slip never stops the game.
#pragma once

#include <optional>

#include "game/content/sounds/Song.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace sounds {

class SongWriter {
public:
    SongWriter(std::string name, double bpm, int bars);

    // A new part; the returned index names it in the calls below.
    int addPart(Instrument instrument, float gain, float reverbSend = 0.0f, float echoSend = 0.0f);

    // A phrase from `bar` on that must fill exactly `bars` bars.
    void melody(int part, int bar, int bars, std::string_view text, int transpose = 0);
    // `perBar` chords, cycled over `bars` bars, voiced close from `lowestMidi` up.
    void chords(int part, int bar, int bars, std::initializer_list<std::string_view> perBar, std::string_view grid,
                int lowestMidi);
    void arpeggio(int part, int bar, int bars, std::initializer_list<std::string_view> perBar, std::string_view grid,
                  int lowestMidi);
    // Roots are placed from `lowestMidi` up.
    void bass(int part, int bar, int bars, std::initializer_list<std::string_view> perBar, std::string_view grid,
              int lowestMidi);
    void drums(int bar, int bars, Drum drum, std::string_view grid);

    Song& song() { return song_; }
    Song finish() { return std::move(song_); }

private:
    struct Chord {
        int root = 0;  // pitch class, 0 = C
        std::vector<int> intervals;
    };
    bool parseChord(std::string_view symbol, Chord& out);
    bool parseNote(std::string_view name, int& midi);
    std::vector<int> voicing(const Chord& chord, int lowestMidi) const;
    // The chord of bar `bar` (cycling `perBar`) voiced from `lowestMidi`; nothing after reporting a bad symbol.
    std::optional<std::vector<int>> barVoicing(std::initializer_list<std::string_view> perBar, int bar, int lowestMidi);
    double beatOfStep(int bar, int step) const { return (bar * 16 + step) / 4.0; }
    // Length in steps of the held run starting at `step` in a 16-step grid.
    static int heldSteps(std::string_view grid, int step);
    float accent(int step) const;
    void error(std::string message);

    Song song_;
};

}  // namespace sounds
