/*
 * Passes clip requests on to the sound library, if there is one.
 */
#include "game/scenes/SceneServices.h"

#include "game/content/sounds/SoundLibrary.h"

namespace scenes {

sl::AudioClipPtr Services::clip(sounds::SoundId id) const { return sounds ? sounds->clip(id) : nullptr; }

}  // namespace scenes
