// The game's four compositions, written as note data. Each is a loop of just over
// a minute that ends where it can begin again.
//   throttle   A minor, 140 bpm: pulse lead, saw stabs, saw bass, rock beat (riding)
//   pixelJump  E minor, 156 bpm: square lead, chip arpeggios, octave bass (riding)
//   duskYard   G minor, 124 bpm: saw lead, electric piano, funk bass and claps (riding)
//   menuTheme  C major, 100 bpm: bell melody, electric piano, pad, soft beat (menu)
#pragma once

#include "game/content/sounds/Song.h"

namespace sounds {

Song throttleSong();
Song pixelJumpSong();
Song duskYardSong();
Song menuThemeSong();

}  // namespace sounds
