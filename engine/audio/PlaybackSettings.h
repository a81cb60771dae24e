// How one playing sound is heard: everything an AudioSource tells the audio system
// about a voice. Positions are world coordinates (x right, y up, z forward); the
// system converts them for the output. Volume and category volume multiply.
#pragma once

#include "engine/audio/AudioCategory.h"
#include "engine/math/Math.h"

namespace sl {

// Pitch must stay positive; far above a few octaves it only wastes mixing time.
inline constexpr float kMinPitch = 0.01f;
inline constexpr float kMaxPitch = 8.0f;

struct PlaybackSettings {
    float volume = 1.0f;  // 0 silent .. 1 full
    float pitch = 1.0f;   // playback speed factor; 2 is an octave up and half the length
    bool loop = false;
    // A spatial sound is placed at `position` and fades linearly from full volume at
    // minDistance to silence at maxDistance; a non-spatial one is heard as is.
    bool spatial = false;
    float minDistance = 1.0f;    // metres
    float maxDistance = 500.0f;  // metres
    AudioCategory category = AudioCategory::Sound;
    Vec3 position{0.0f};

    float heardPitch() const { return pitch < kMinPitch ? kMinPitch : (pitch > kMaxPitch ? kMaxPitch : pitch); }
};

// Identifies one play of a sound. It reads as stopped once the voice behind it has
// finished or been handed to another play, so a stale handle can never stop or
// change somebody else's sound.
struct VoiceHandle {
    static constexpr unsigned kNone = ~0u;
    unsigned index = kNone;
    unsigned generation = 0;

    bool valid() const { return index != kNone; }
};

}  // namespace sl
