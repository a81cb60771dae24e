/*
 * Folds the synthesis version, the sound's name, its rate and, for music, the song's note data
 * into one 64-bit hash. The order of the fields is part of the result, so reordering them changes
 * the keys and the stored sounds are made again.
 */
#include "game/content/sounds/SoundRecipe.h"

#include "engine/core/Fnv1a.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace sounds {

namespace {

// The bytes of each field, in a fixed order; numbers only, so no pointer or
// padding ever reaches the key.
class RecipeHasher {
public:
    template <class T>
    void add(T value) {
        // Rejects pointers and structs at compile time; text goes through the overload below.
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
        hash_.add(value);
    }
    void add(std::string_view text) { hash_.addText(text); }
    std::uint64_t value() const { return hash_.value(); }

private:
    sl::Fnv1a hash_;
};

// A new Song field that affects the sound must be added here, or a stale file keeps its key. The
// name and errors are left out.
void addSong(RecipeHasher& h, const Song& song) {
    h.add(song.bpm);
    h.add(song.bars);
    h.add(song.beatsPerBar);
    // Counts come before their items to mark where one list ends and the next begins.
    h.add(song.parts.size());
    for (const Part& part : song.parts) {
        h.add(part.instrument);
        h.add(part.gain);
        h.add(part.reverbSend);
        h.add(part.echoSend);
        h.add(part.notes.size());
        for (const Note& n : part.notes) {
            h.add(n.beat);
            h.add(n.beats);
            h.add(n.midi);
            h.add(n.velocity);
        }
    }
    h.add(song.drums.size());
    for (const DrumHit& d : song.drums) {
        h.add(d.beat);
        h.add(d.drum);
        h.add(d.velocity);
    }
    h.add(song.drumGain);
    h.add(song.drumReverbSend);
    h.add(song.echoBeats);
    h.add(song.echoFeedback);
    h.add(song.reverbWet);
    h.add(song.roomSize);
}

}  // namespace

std::uint64_t recipeKey(SoundId id, int sampleRate, const Song* song) {
    static_assert(std::endian::native == std::endian::little, "recipes hash the bytes of little-endian numbers");
    RecipeHasher h;
    h.add(kSynthesisVersion);
    h.add(soundName(id));
    h.add(sampleRate);
    h.add(song != nullptr);
    if (song) addSong(h, *song);
    return h.value();
}

}  // namespace sounds
