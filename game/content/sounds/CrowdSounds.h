// The crowd: a sympathetic "ooh" that falls away when the rider crashes, and the
// cheering (voices, applause, a couple of whistles) at the finish. Both are many
// formant-filtered voices with their own pitch, timing and vibrato.
#pragma once

#include "game/content/sounds/SampleOps.h"

namespace sounds {

Samples synthCrowdOoh(int sampleRate);
Samples synthCrowdCheering(int sampleRate);

}  // namespace sounds
