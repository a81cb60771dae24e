// What the scene builders are handed instead of looking it up in the engine:
// the program-wide services some scenes use. Whoever registers the scenes (the
// app runner, a benchmark, a test) owns them, for longer than the engine that
// builds the scenes, and hands in none it does not have.
#pragma once

#include "engine/audio/AudioClip.h"
#include "game/content/sounds/SoundId.h"

struct AutopilotRequest;

namespace sounds {
class SoundLibrary;
}

namespace scenes {

struct Services {
    sounds::SoundLibrary* sounds = nullptr;       // none: the scenes are silent (headless runs)
    const AutopilotRequest* autopilot = nullptr;  // given: every ride is ridden by the autopilot

    // The clip of `id`; none when there is no sound library.
    sl::AudioClipPtr clip(sounds::SoundId id) const;
};

}  // namespace scenes
