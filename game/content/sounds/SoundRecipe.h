// The recipe of a synthesised sound, as one number: what it is, the rate it is
// made at, the note data of a song, and the version of the synthesis code. Two
// sounds with the same recipe are the same samples, so a sound kept on disk under
// its recipe can stand in for making it again; change any part and the key
// changes with it.
#pragma once

#include "game/content/sounds/Song.h"
#include "game/content/sounds/SoundId.h"

#include <cstdint>

namespace sounds {

// Raise this with every change to how a sound is made (instruments, drums,
// effects, the mixing of songs, the 16-bit conversion): songs' note data is in
// the recipe already, the code that plays them is not.
inline constexpr std::uint32_t kSynthesisVersion = 1;

// `song` is the composition of a music track, null for an effect.
std::uint64_t recipeKey(SoundId id, int sampleRate, const Song* song);

}  // namespace sounds
