// "Dusk Yard": the third riding track, a funk groove. Intro, A, B, A and a bridge
// on the dominant that leads back to the intro.
#include "game/content/sounds/SongWriter.h"
#include "game/content/sounds/Songs.h"

namespace sounds {

namespace {
// Each row's lengths add up to 16, as 3+3+2+2+2+4 does in the first, and eight rows make 128 for
// the 8 bars given to melody. A changed length has to be made up within its row, or the later
// notes shift against the chords.
constexpr std::string_view kThemeA =
    "G4:3 Bb4:3 D5:2 C5:2 Bb4:2 G4:4 "
    "Eb5:3 D5:3 C5:2 Bb4:4 G4:4 "
    "F4:2 Bb4:2 D5:3 F5:3 D5:2 C5:4 "
    "C5:6 A4:2 F4:8 "
    "G4:3 Bb4:3 D5:2 G5:4 F5:2 D5:2 "
    "Eb5:3 G5:3 F5:2 Eb5:2 D5:2 C5:4 "
    "D5:3 C5:3 Bb4:2 C5:4 D5:4 "
    "A4:8 r:8";
constexpr std::string_view kThemeB =
    "Eb5:4 G5:4 C6:4 Bb5:4 "
    "Bb5:3 A5:3 G5:2 D5:8 "
    "F#5:4 A5:4 D6:4 C6:2 A5:2 "
    "Bb5:8 G5:8 "
    "C6:3 Bb5:3 G5:2 Eb5:4 G5:4 "
    "D5:4 G5:4 Bb5:4 A5:2 G5:2 "
    "F#5:3 G5:3 A5:2 D6:4 C6:4 "
    "G5:12 r:4";
}  // namespace

// Sections start at bars 0, 4, 12, 20 and 28 and together fill the 32 bars, about 61.9 seconds at
// 124 bpm with 4 beats to the bar.
Song duskYardSong() {
    SongWriter w("duskYard", 124.0, 32);
    // Half a beat here is about 0.24 seconds between echoes; the default of 0.75 would give 0.36.
    w.song().echoBeats = 0.5;
    w.song().drumGain = 0.4f;
    const int lead = w.addPart(Instrument::SawLead, 0.56f, 0.3f, 0.3f);
    const int keys = w.addPart(Instrument::ElectricPiano, 0.17f, 0.3f);
    const int bass = w.addPart(Instrument::SawBass, 0.85f);

    constexpr std::string_view kKeys = "..x-..x-..x..x-.";
    constexpr std::string_view kBass = "R--R..R.5-R..8-.";
    w.chords(keys, 0, 4, {"Gm7", "Ebmaj7", "Bb", "F"}, kKeys, 55);
    w.bass(bass, 0, 4, {"Gm", "Eb", "Bb", "F"}, kBass, 31);
    for (int bar : {4, 20}) {
        w.melody(lead, bar, 8, kThemeA);
        w.chords(keys, bar, 8, {"Gm7", "Ebmaj7", "Bb", "F"}, kKeys, 55);
        w.bass(bass, bar, 8, {"Gm", "Eb", "Bb", "F"}, kBass, 31);
    }
    w.melody(lead, 12, 8, kThemeB);
    w.chords(keys, 12, 8, {"Cm7", "Gm7", "D7", "Gm7"}, kKeys, 55);
    w.bass(bass, 12, 8, {"Cm", "Gm", "D", "Gm"}, kBass, 31);
    // D7 is the dominant of G minor, so the last two bars pull towards the Gm7 at bar 0 when the
    // loop wraps.
    w.chords(keys, 28, 4, {"Ebmaj7", "F", "D7", "D7"}, "x-----x-----x-x-", 55);
    w.bass(bass, 28, 4, {"Eb", "F", "D", "D"}, "R-.R..R.R-.R5-8-", 31);

    w.drums(0, 32, Drum::Kick, "x..x..x...x.....");
    w.drums(0, 32, Drum::ClosedHat, "XoxoXoxoXoxoXoxo");
    w.drums(2, 30, Drum::Snare, "....X.......X...");
    w.drums(4, 28, Drum::Clap, "....x.......x...");
    w.drums(4, 28, Drum::OpenHat, "..............x.");
    // Fills for the last bars of theme B and of the bridge, on top of the steady snare above.
    for (int bar : {19, 31}) w.drums(bar, 1, Drum::Snare, "........x.x.xxXX");
    return w.finish();
}

}  // namespace sounds
