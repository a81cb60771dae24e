// Puts the player's stored volumes on a scene's sound sources when the scene
// starts. A volume applies only once the player has stored it (its flag key
// holds exactly 1); until then every source keeps the scene's own volume.
// The riding scene's instance has Gameplay set, and also drives its further
// sound-effect and music sources.
#pragma once

#include "engine/core/Behaviour.h"

#include <array>

namespace sl {
class AudioSource;
}

class AudioSystemSet : public sl::Behaviour {
public:
    sl::AudioSource* MusicClip = nullptr;
    sl::AudioSource* UISoundClip = nullptr;
    sl::AudioSource* SoundClip = nullptr;
    bool Gameplay = false;
    std::array<sl::AudioSource*, 3> SoundClipS{};
    std::array<sl::AudioSource*, 2> MusicClipS{};

    void start() override;
};
