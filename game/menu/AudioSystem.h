// The audio page of the settings screen: three sliders for the music, game
// sound and interface sound volumes (0 silent to 1 full).
//
// At start each slider takes its stored volume when the player has stored one
// (its flag key holds exactly 1); otherwise it keeps the scene's value. From the
// moment the player takes hold of a slider (Button), that slider's value and
// its flag are stored every frame while this object is active, and the menu's
// source of that kind follows it at once. Nothing is stored before a slider is
// used. Other scenes pick the volumes up at their next start (AudioSystemSet).
#pragma once

#include "engine/core/Behaviour.h"

namespace sl {
class AudioSource;
class Slider;
}  // namespace sl

class AudioSystem : public sl::Behaviour {
public:
    float volumessss = 0.0f;  // the selected slider's value this frame
    sl::Slider* Music = nullptr;
    sl::Slider* Sound = nullptr;
    sl::Slider* UISound = nullptr;
    sl::AudioSource* MusicClip = nullptr;
    sl::AudioSource* UISoundClip = nullptr;
    sl::AudioSource* SoundClip = nullptr;
    int S = 0;  // the selected slider: 0 none, 1 music, 2 sound, 3 interface

    // A slider is taken hold of: 1 music, 2 sound, 3 interface.
    void Button(int i);

    void start() override;
    void update() override;
};
