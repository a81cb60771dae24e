// OpenAL, opened the first time a device is (engine/core/SharedLibrary.h): a
// run without sound (headless, screenshots) never loads it or the sound-server
// libraries it pulls in. Only engine/audio .cpp files include this.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <string>

namespace sl::openal {

// Every OpenAL function the engine calls; extensions come through alcGetProcAddress.
#define STUNTLINE_OPENAL_FUNCTIONS(F)                                                                    \
    F(alBufferData) F(alDeleteBuffers) F(alDeleteSources) F(alDistanceModel) F(alDopplerFactor)         \
    F(alGenBuffers) F(alGenSources) F(alGetError) F(alGetSourcei) F(alIsExtensionPresent) F(alListenerfv) \
    F(alSource3f) F(alSourcePlay) F(alSourceQueueBuffers) F(alSourceRewind) F(alSourceStop)             \
    F(alSourceUnqueueBuffers) F(alSourcef) F(alSourcefv) F(alSourcei) F(alcCloseDevice)                  \
    F(alcCreateContext) F(alcDestroyContext) F(alcGetCurrentContext) F(alcGetError) F(alcGetIntegerv)   \
    F(alcGetProcAddress) F(alcGetString) F(alcIsExtensionPresent) F(alcMakeContextCurrent) F(alcOpenDevice)

struct Library {
#define STUNTLINE_OPENAL_POINTER(name) decltype(&::name) name = nullptr;
    STUNTLINE_OPENAL_FUNCTIONS(STUNTLINE_OPENAL_POINTER)
#undef STUNTLINE_OPENAL_POINTER
};

// The library, opened by the first call; nullptr, with the reason in
// `whyNot`, when it cannot be opened.
const Library* open(std::string& whyNot);
// The library once open() has succeeded (an output exists).
const Library& api();

}  // namespace sl::openal
