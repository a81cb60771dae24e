// The menu theme: unhurried, so it can sit under the menus for minutes. Intro,
// A, B, A; the A theme's last bar settles back into the intro.
#include "game/content/sounds/SongWriter.h"
#include "game/content/sounds/Songs.h"

namespace sounds {

namespace {
// The closing D, B and G spell a G major chord, the dominant of C, which leads to the Cmaj7 at bar
// 0 after the second pass. After the first pass it runs into the F that opens theme B.
constexpr std::string_view kThemeA =
    "E5:4 G5:4 C6:4 B5:2 G5:2 "
    "A5:6 E5:2 C5:8 "
    "F5:4 A5:4 C6:4 A5:4 "
    "G5:8 D5:4 r:4 "
    "E5:4 G5:4 C6:2 D6:2 E6:4 "
    "D6:4 C6:4 A5:8 "
    "A5:4 G5:2 F5:2 E5:4 D5:4 "
    "D5:4 B4:4 G4:4 r:4";
constexpr std::string_view kThemeB =
    "C6:4 A5:4 F5:4 A5:4 "
    "B5:4 D6:4 G5:8 "
    "G5:4 B5:4 E6:4 D6:4 "
    "C6:12 r:4 "
    "F5:4 A5:4 D6:4 C6:4 "
    "B5:4 A5:4 G5:4 F5:4 "
    "E5:4 G5:4 C6:8 "
    "C6:8 r:8";
}  // namespace

// The sections cover bars 0-3, 4-11, 12-19 and 20-27 with no outro, so the second A theme meets
// the intro at the wrap. At 100 bpm the 28 bars last 67.2 seconds.
Song menuThemeSong() {
    SongWriter w("menuTheme", 100.0, 28);
    w.song().reverbWet = 0.4f;
    // Raises the room's comb feedback from 0.868 at the default size to 0.7 + 0.28 * 0.7 = 0.896,
    // for a longer ring.
    w.song().roomSize = 0.7f;
    w.song().echoFeedback = 0.3f;
    w.song().drumGain = 0.32f;
    const int bell = w.addPart(Instrument::Bell, 0.31f, 0.45f, 0.35f);
    const int keys = w.addPart(Instrument::ElectricPiano, 0.15f, 0.35f);
    const int pad = w.addPart(Instrument::Pad, 0.11f, 0.5f);
    const int bass = w.addPart(Instrument::RoundBass, 0.24f);

    constexpr std::string_view kKeys = "x-------x---x---";
    constexpr std::string_view kBass = "R-------R---5---";
    w.chords(keys, 0, 4, {"Cmaj7", "Am7", "F", "G"}, kKeys, 55);
    w.chords(pad, 0, 4, {"C", "Am", "F", "G"}, "x---------------", 60);
    w.bass(bass, 0, 4, {"C", "Am", "F", "G"}, kBass, 36);
    for (int bar : {4, 20}) {
        w.melody(bell, bar, 8, kThemeA);
        w.chords(keys, bar, 8, {"Cmaj7", "Am7", "F", "G"}, kKeys, 55);
        w.chords(pad, bar, 8, {"C", "Am", "F", "G"}, "x---------------", 60);
        w.bass(bass, bar, 8, {"C", "Am", "F", "G"}, kBass, 36);
    }
    w.melody(bell, 12, 8, kThemeB);
    // Theme B names a chord for each of its 8 bars. The keys, pad and bass lists must change
    // together: the pad and bass name plain triads where the keys have sevenths.
    w.chords(keys, 12, 8, {"F", "G", "Em7", "Am7", "Dm7", "G", "C", "C"}, kKeys, 55);
    w.chords(pad, 12, 8, {"F", "G", "Em", "Am", "Dm", "G", "C", "C"}, "x---------------", 60);
    w.bass(bass, 12, 8, {"F", "G", "Em", "Am", "Dm", "G", "C", "C"}, kBass, 36);

    // Start plus count is 28 in all three drum lines, so the drums play to the end and drop out
    // again at the wrap.
    w.drums(2, 26, Drum::Kick, "x.........x.....");
    w.drums(2, 26, Drum::Rim, "....x.......x...");
    w.drums(4, 24, Drum::Shaker, "oxoxoxoxoxoxoxox");
    return w.finish();
}

}  // namespace sounds
