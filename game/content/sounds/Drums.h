// The drum kit of the music: each hit is built from a swept sine, filtered noise
// and struck envelopes, starts and ends at silence, and peaks near `velocity`.
#pragma once

#include "game/content/sounds/SampleOps.h"
#include "game/content/sounds/Song.h"

namespace sounds {

// Renders one hit into `out` (resized to fit); `seed` varies the noise from hit
// to hit so a run of hats does not sound like a tape loop. Linear in velocity.
void renderDrum(Drum drum, float velocity, unsigned seed, int sampleRate, Samples& out);

}  // namespace sounds
