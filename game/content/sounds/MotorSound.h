// The bike's engine: a seamless loop of a twin's exhaust note at 60 firings a
// second (30 Hz crank rhythm), which the bike controller pitches up with the
// rear wheel's speed. Every part of it (harmonics, the uneven firing, the
// exhaust noise) repeats a whole number of times in the loop, so it never clicks
// when it wraps.
#pragma once

#include "game/content/sounds/SampleOps.h"

namespace sounds {

// One second at `sampleRate` (which should be a multiple of 60, like 44100).
Samples synthEngineLoop(int sampleRate);

}  // namespace sounds
