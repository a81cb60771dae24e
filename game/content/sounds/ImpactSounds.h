// The crash sounds: a bone crack (a few sharp snaps with a crunch under them) and
// a hit (a heavy body thud). One-shots that start and end at silence.
#pragma once

#include "game/content/sounds/SampleOps.h"

namespace sounds {

Samples synthBoneCrack(int sampleRate);
Samples synthHit(int sampleRate);

}  // namespace sounds
