// "Throttle": the first riding track. Intro, verse, chorus, verse, chorus; the
// last chorus fills back into the intro.
#include "game/content/sounds/SongWriter.h"
#include "game/content/sounds/Songs.h"

namespace sounds {

namespace {
// Verse and chorus both fill eight rows of 16 and end on a rest of 4, which is the last quarter of
// the final bar.
constexpr std::string_view kVerse =
    "A4:2 C5:2 E5:4 D5:2 C5:2 A4:4 "
    "F4:2 A4:2 C5:4 A4:2 C5:2 D5:4 "
    "E5:4 G5:2 E5:2 D5:4 C5:4 "
    "B4:2 D5:2 G5:4 D5:8 "
    "A4:2 C5:2 E5:4 D5:2 C5:2 E5:4 "
    "F5:4 E5:2 D5:2 C5:4 A4:4 "
    "G4:2 C5:2 E5:4 G5:2 E5:2 C5:4 "
    "D5:4 B4:4 G4:4 r:4";
constexpr std::string_view kChorus =
    "A5:4 G5:2 F5:2 E5:4 C5:4 "
    "D5:4 E5:2 F5:2 G5:8 "
    "E5:4 B4:4 E5:2 G5:2 B5:4 "
    "A5:12 r:4 "
    "A5:4 G5:2 F5:2 E5:4 F5:4 "
    "G5:4 A5:2 G5:2 D5:8 "
    "E5:2 G5:2 B5:4 A5:2 G5:2 E5:4 "
    "A5:12 r:4";
}  // namespace

// The 4-bar intro and four 8-bar sections make 36 bars, about 61.7 seconds at 140 bpm. The echo
// keeps its default 0.75 beats, which is about 0.32 seconds at this tempo.
Song throttleSong() {
    SongWriter w("throttle", 140.0, 36);
    w.song().drumGain = 0.4f;
    const int lead = w.addPart(Instrument::PulseLead, 0.30f, 0.3f, 0.25f);
    const int stabs = w.addPart(Instrument::SawStab, 0.18f, 0.25f);
    const int pad = w.addPart(Instrument::Pad, 0.16f, 0.4f);
    const int bass = w.addPart(Instrument::SawBass, 0.68f);

    constexpr std::string_view kStabs = "x-.x-.x-..x-x-..";
    constexpr std::string_view kBass = "R-.R-.R-R-.R5-8-";
    struct Section {
        int bar;
        bool chorus;
    };
    // Intro 0-3, verses at 4 and 20, choruses at 12 and 28.
    w.chords(stabs, 0, 4, {"Am", "F", "C", "G"}, kStabs, 57);
    w.bass(bass, 0, 4, {"Am", "F", "C", "G"}, kBass, 33);
    // Verse and chorus share the lead, stabs and bass, while the pad sounds only in the choruses.
    // The last chorus ends on Am, the same chord that opens the intro, so the wrap stays on one
    // harmony.
    for (Section s : {Section{4, false}, Section{12, true}, Section{20, false}, Section{28, true}}) {
        if (s.chorus) {
            w.melody(lead, s.bar, 8, kChorus);
            w.chords(stabs, s.bar, 8, {"F", "G", "Em", "Am"}, kStabs, 57);
            w.chords(pad, s.bar, 8, {"F", "G", "Em", "Am"}, "x---------------", 64);
            w.bass(bass, s.bar, 8, {"F", "G", "Em", "Am"}, kBass, 33);
        } else {
            w.melody(lead, s.bar, 8, kVerse);
            w.chords(stabs, s.bar, 8, {"Am", "F", "C", "G"}, kStabs, 57);
            w.bass(bass, s.bar, 8, {"Am", "F", "C", "G"}, kBass, 33);
        }
    }

    w.drums(0, 2, Drum::Kick, "x.......x.x.....");
    w.drums(0, 4, Drum::ClosedHat, "x.x.x.x.x.x.x.x.");
    w.drums(2, 2, Drum::Snare, "....x.......x...");
    w.drums(2, 2, Drum::Kick, "x.......x.x.....");
    // This pattern and the snare's below have 32 steps, twice the length of the others, so that
    // the second half can differ: the kick gains a late stroke and the snare a final soft one.
    // Keep both at the same length.
    w.drums(4, 32, Drum::Kick, "x.......x.x.....x.......x.x...x.");
    w.drums(4, 32, Drum::Snare, "....X.......X.......X.......X..o");
    w.drums(4, 8, Drum::ClosedHat, "x.x.x.x.x.x.x.x.");
    // Open hats mark the choruses and closed hats the verses, so these four ranges have to follow
    // the section starts above.
    w.drums(12, 8, Drum::OpenHat, "..x...x...x...x.");
    w.drums(20, 8, Drum::ClosedHat, "x.x.x.x.x.x.x.x.");
    w.drums(28, 8, Drum::OpenHat, "..x...x...x...x.");
    // A snare run closes every section.
    for (int bar : {11, 19, 27, 35}) w.drums(bar, 1, Drum::Snare, "............xxXX");
    return w.finish();
}

}  // namespace sounds
