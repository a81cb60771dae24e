// The interface sounds: a short crisp click for buttons, and the wooden tick of
// a puzzle tile turning. A few milliseconds long, starting and ending at silence.
#pragma once

#include "game/content/sounds/SampleOps.h"

namespace sounds {

Samples synthInterfaceClick(int sampleRate);
Samples synthTileClick(int sampleRate);

}  // namespace sounds
