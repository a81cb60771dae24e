// "Pixel Jump": the second riding track, bright and fast. Intro, A, B, A, B and a
// short outro that runs back into the intro.
#include "game/content/sounds/SongWriter.h"
#include "game/content/sounds/Songs.h"

namespace sounds {

namespace {
// Rows total 16 and there are eight, matching the 8 bars given to melody. The final rest leaves
// the lead silent for the last quarter of the theme, while the snare fill finishes.
constexpr std::string_view kThemeA =
    "E5:2 G5:2 B5:2 G5:2 E5:2 G5:2 B5:4 "
    "C6:2 B5:2 A5:2 G5:2 E5:4 G5:4 "
    "D5:2 G5:2 B5:2 D6:2 B5:4 A5:4 "
    "F#5:4 A5:4 D5:8 "
    "E5:2 G5:2 B5:2 E6:2 D6:2 B5:2 G5:4 "
    "E5:2 G5:2 C6:4 B5:2 A5:2 G5:4 "
    "B5:4 A5:2 G5:2 F#5:4 G5:4 "
    "A5:8 F#5:4 r:4";
constexpr std::string_view kThemeB =
    "G5:4 E5:2 G5:2 C6:4 B5:4 "
    "A5:4 F#5:2 A5:2 D6:8 "
    "B5:2 A5:2 F#5:4 D5:4 F#5:4 "
    "E5:12 r:4 "
    "G5:2 A5:2 B5:4 C6:2 B5:2 A5:4 "
    "A5:2 B5:2 C6:2 D6:2 E6:4 D6:4 "
    "D6:4 B5:4 F#5:4 A5:4 "
    "G5:4 F#5:4 E5:8";
}  // namespace

// A 4-bar intro, four 8-bar themes and a 4-bar outro make 40 bars, about 61.5 seconds at 156 bpm.
Song pixelJumpSong() {
    SongWriter w("pixelJump", 156.0, 40);
    w.song().drumGain = 0.3f;
    const int lead = w.addPart(Instrument::SquareLead, 0.43f, 0.2f, 0.3f);
    const int arp = w.addPart(Instrument::ChipArp, 0.14f, 0.15f);
    const int bass = w.addPart(Instrument::ChipBass, 0.33f);

    constexpr std::string_view kArp = "0123012301230123";
    constexpr std::string_view kBass = "R.8.R.8.R.8.R.85";
    w.arpeggio(arp, 0, 4, {"Em", "C", "G", "D"}, kArp, 64);
    w.bass(bass, 0, 4, {"Em", "C", "G", "D"}, kBass, 28);
    for (int bar : {4, 20}) {
        w.melody(lead, bar, 8, kThemeA);
        w.arpeggio(arp, bar, 8, {"Em", "C", "G", "D"}, kArp, 64);
        w.bass(bass, bar, 8, {"Em", "C", "G", "D"}, kBass, 28);
    }
    for (int bar : {12, 28}) {
        w.melody(lead, bar, 8, kThemeB);
        // The figure climbs and falls here instead of restarting from 0 every four steps, which
        // sets theme B apart from A over the same instruments.
        w.arpeggio(arp, bar, 8, {"C", "D", "Bm", "Em"}, "0123210101232101", 64);
        w.bass(bass, bar, 8, {"C", "D", "Bm", "Em"}, kBass, 28);
    }
    // Ends on D at bar 39, one step below the Em that opens the loop at bar 0.
    w.arpeggio(arp, 36, 4, {"C", "D", "Em", "D"}, kArp, 64);
    w.bass(bass, 36, 4, {"C", "D", "Em", "D"}, "R-R-R-R-8-8-8-8-", 28);

    w.drums(0, 40, Drum::Kick, "x...x...x...x..x");
    w.drums(2, 38, Drum::Snare, "....X.......X...");
    w.drums(0, 40, Drum::ClosedHat, "xoxoxoxoxoxoxoxo");
    // These are the last bars of both A themes, both B themes and the outro. They are written out
    // by hand, so moving or resizing a section means updating this list too.
    for (int bar : {11, 19, 27, 35, 39}) w.drums(bar, 1, Drum::Snare, "..........x.xxXX");
    return w.finish();
}

}  // namespace sounds
