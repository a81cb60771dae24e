// The synthesised instruments of the music: one note at a time, from oscillators,
// envelopes and filters. A rendered note includes its release, starts and ends at
// silence, and peaks near `velocity`. Every instrument is linear in velocity, so
// a note rendered once at velocity 1 can be reused at any velocity as a gain.
#pragma once

#include "game/content/sounds/SampleOps.h"
#include "game/content/sounds/Song.h"

namespace sounds {

// Renders one note of `heldSeconds` (plus the instrument's release) into `out`,
// which is resized to fit.
void renderNote(Instrument instrument, double hz, double heldSeconds, float velocity, int sampleRate, Samples& out);

}  // namespace sounds
