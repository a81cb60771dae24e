// The bright signal sounds: the coin pick-up (two rising notes), the checkpoint
// chime (a rising arpeggio) and the countdown beeps (short, and a long final one).
// Bell tones made of a few partials, each with its own decay.
#pragma once

#include "game/content/sounds/SampleOps.h"

namespace sounds {

Samples synthCoinPickup(int sampleRate);
Samples synthCheckpointChime(int sampleRate);
Samples synthCountdownBeep(int sampleRate);
Samples synthCountdownFinalBeep(int sampleRate);

}  // namespace sounds
