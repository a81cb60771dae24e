// The music from note data to sound: songs are well formed, composition slips
// are reported rather than crashing, the rendered melody is heard at the written
// pitches and times, and a note at the end of a loop rings on into its start.
#include "game/content/sounds/MusicRenderer.h"
#include "game/content/sounds/SongWriter.h"
#include "game/content/sounds/Songs.h"

#include "tests/game/sounds/SignalMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace sounds {
namespace {

// Takes songs from composition through SongWriter to rendered samples, checking the note data
// first and then the sound itself. The song checks go through one shared list, while the slip and
// loop checks write tiny songs of their own. Pitch and loudness are measured on the finished mix,
// so a fault in either the notes or the renderer would show. This sample rate is used for
// rendering and measuring alike; were the two to differ, the measured times and pitches would be
// wrong.
constexpr int kRate = 22050;

// Holds the composing functions rather than finished songs, so each test composes its own copy. A
// new song has to be added here to be covered.
const std::vector<std::function<Song()>>& allSongs() {
    static const std::vector<std::function<Song()>> songs{throttleSong, pixelJumpSong, duskYardSong, menuThemeSong};
    return songs;
}

TEST(Music, EverySongIsWellFormed) {
    std::vector<double> tempos;
    for (const auto& compose : allSongs()) {
        const Song song = compose();
        EXPECT_TRUE(song.errors.empty()) << song.name << ": " << (song.errors.empty() ? "" : song.errors.front());
        EXPECT_GE(song.seconds(), 60.0) << song.name;
        EXPECT_FALSE(song.drums.empty()) << song.name;
        ASSERT_GE(song.parts.size(), 3u) << song.name << " has a lead, harmony and bass";
        for (const Part& part : song.parts) {
            EXPECT_FALSE(part.notes.empty()) << song.name;
            for (const Note& n : part.notes) {
                EXPECT_GE(n.beat, 0.0) << song.name;
                // Bounds the start of a note and not its end, since a note may ring past the loop
                // point.
                EXPECT_LT(n.beat, song.beats()) << song.name;
                EXPECT_GT(n.velocity, 0.0f);
                EXPECT_LE(n.velocity, 1.0f);
                // MIDI 24 is about 33 Hz and 100 about 2637 Hz, well under the 11025 Hz limit of
                // this sample rate.
                EXPECT_GE(n.midi, 24) << song.name;
                EXPECT_LE(n.midi, 100) << song.name;
            }
        }
        tempos.push_back(song.bpm);
    }
    // Sorting puts equal tempos side by side, where adjacent_find can see them; reaching the end
    // means there are no duplicates.
    std::sort(tempos.begin(), tempos.end());
    EXPECT_EQ(std::adjacent_find(tempos.begin(), tempos.end()), tempos.end()) << "every track has its own tempo";
}

TEST(Music, CompositionSlipsAreReportedNotThrown) {
    struct Case {
        const char* what;
        std::function<void(SongWriter&, int)> write;
    };
    // A bar is 16 sixteenths. The short phrase adds up to 8 and the long one to 20, while the
    // arpeggio grid has 4 steps and the drum grid 8.
    const Case cases[] = {
        {"unknown note", [](SongWriter& w, int p) { w.melody(p, 0, 1, "H4:16"); }},
        {"missing length", [](SongWriter& w, int p) { w.melody(p, 0, 1, "C4 D4:8"); }},
        {"phrase too short", [](SongWriter& w, int p) { w.melody(p, 0, 1, "C4:4 D4:4"); }},
        {"phrase too long", [](SongWriter& w, int p) { w.melody(p, 0, 1, "C4:12 D4:8"); }},
        {"unknown chord", [](SongWriter& w, int p) { w.chords(p, 0, 1, {"Xm"}, "x---------------", 60); }},
        {"unknown chord quality", [](SongWriter& w, int p) { w.bass(p, 0, 1, {"Cmaj9"}, "R---------------", 36); }},
        {"short grid", [](SongWriter& w, int p) { w.arpeggio(p, 0, 1, {"C"}, "0123", 60); }},
        {"ragged drum grid", [](SongWriter& w, int) { w.drums(0, 1, Drum::Kick, "x...x..."); }},
    };
    for (const Case& c : cases) {
        SongWriter writer("slips", 120.0, 1);
        const int part = writer.addPart(Instrument::Pad, 1.0f);
        c.write(writer, part);
        const Song song = writer.finish();
        // Exactly one, so a slip must neither pass unnoticed nor set off further reports: the note
        // without a length also leaves its phrase unfilled, yet counts once.
        EXPECT_EQ(song.errors.size(), 1u) << c.what;
        EXPECT_FALSE(renderSong(song, kRate).empty()) << c.what << ": the song still renders";
    }
}

// Each held lead note is louder at its own pitch than a semitone either side,
// in the rendered mix with harmony, bass, drums and effects around it.
TEST(Music, TheMelodyIsHeardAtItsWrittenPitches) {
    for (const auto& compose : allSongs()) {
        const Song song = compose();
        const Samples mix = renderSong(song, kRate);
        const Part& lead = song.parts.front();
        const double secondsPerBeat = 60.0 / song.bpm;
        int checked = 0, heard = 0;
        for (const Note& n : lead.notes) {
            const double held = n.beats * secondsPerBeat;
            // Skips notes too short to tell neighbours apart. The shortest window left is 0.17 s,
            // which resolves roughly 6 Hz, while a semitone at 220 Hz is about 13 Hz.
            if (held < 0.2) continue;
            const double start = n.beat * secondsPerBeat;
            // Starts 30 ms in, past the onset, and ends by 0.3 s or when the note is released,
            // whichever comes first.
            const auto w = test::window(mix, start + 0.03, start + std::min(held, 0.3), kRate);
            const double hz = test::midiHz(n.midi);
            const double at = test::energyAt(w, hz, kRate);
            // About 1.0595, so a note at 440 Hz is compared with 466.2 Hz and 415.3 Hz.
            const double semitone = std::pow(2.0, 1.0 / 12.0);
            ++checked;
            if (at > test::energyAt(w, hz * semitone, kRate) && at > test::energyAt(w, hz / semitone, kRate)) ++heard;
        }
        // Guards the percentage below, which would pass with nothing checked, since 0 of 0 meets
        // it.
        ASSERT_GT(checked, 30) << song.name;
        // Integer division rounds the threshold down: of 50 notes, 47 are enough. The slack allows
        // for notes masked by the other parts.
        EXPECT_GE(heard, checked * 95 / 100) << song.name << ": " << heard << " of " << checked << " notes heard";
    }
}

TEST(Music, ANoteAtTheEndOfTheLoopRingsOnIntoItsStart) {
    SongWriter writer("wrap", 120.0, 1);  // one bar: 2 s
    const int part = writer.addPart(Instrument::RoundBass, 1.0f);
    writer.melody(part, 0, 1, "r:15 A3:1");  // the last sixteenth, with its release beyond the end
    Song song = writer.finish();
    // Switches the reverb off so that its tail cannot be mistaken for the note's release.
    song.reverbWet = 0.0f;
    const Samples mix = renderSong(song, kRate);
    // The length must stay at 44100 samples: the release is folded back instead of lengthening the
    // loop.
    ASSERT_EQ(mix.size(), static_cast<size_t>(2 * kRate));
    // The note begins at 1.875 s and its written length ends at 2 s, so sound in the first 50 ms
    // can come from the release alone.
    EXPECT_GT(test::rms(test::window(mix, 0.0, 0.05, kRate)), 0.02) << "the release wraps to the start";
    EXPECT_LT(test::rms(test::window(mix, 0.5, 1.5, kRate)), 1e-3) << "and nothing else sounds";
}

}  // namespace
}  // namespace sounds
