/*
 * Passes the object's position, forward and up to the AudioSystem, looked up on each push, or does
 * nothing without one.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace sl {

void AudioListener::pushPose() {
    AudioSystem* audio = engine().findSystem<AudioSystem>();
    if (!audio) return;
    const Transform& t = transform();
    audio->setListener(t.position(), t.forward(), t.up());
}

}  // namespace sl
