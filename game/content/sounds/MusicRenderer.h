// Turns a Song into a mono track that loops without a seam: notes and drum hits
// that run past the end ring on into the start, and the echo and room run round
// the loop twice so their tails at the start are the end's tails. The result
// peaks at 0.85.
#pragma once

#include "game/content/sounds/SampleOps.h"
#include "game/content/sounds/Song.h"

namespace sounds {

Samples renderSong(const Song& song, int sampleRate);
// The length renderSong gives, known without rendering.
std::size_t songFrameCount(const Song& song, int sampleRate);

}  // namespace sounds
