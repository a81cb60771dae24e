// A sound emitter on a GameObject: a clip with volume, pitch, loop and category,
// heard either as is or, when spatial, at the object's world position with a
// linear fade from minDistance (full) to maxDistance (silent).
//
// It plays through the engine's AudioSystem. With no device the system runs
// silent, and with no system at all the source keeps its own clock, so play(),
// stop() and isPlaying() mean the same everywhere: a one-shot sound stops being
// "playing" once its clip's length (divided by pitch) has gone by in real time.
//
// Lifecycle: with playOnEnable set, it starts its clip each time it is enabled
// and active (activating a coin or a music object plays it); disabling,
// deactivating or destroying it stops the sound. Setters apply at once to a
// sound that is playing. Positions follow the object every lateUpdate, after the
// cameras have moved.
#pragma once

#include "engine/audio/AudioCategory.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/PlaybackClock.h"
#include "engine/audio/PlaybackSettings.h"
#include "engine/core/Behaviour.h"

namespace sl {

class AudioSystem;

class AudioSource : public Behaviour {
public:
    // After the cameras' lateUpdate, so positions are this frame's.
    static constexpr int kExecutionOrder = 10000;
    int executionOrder() const override { return kExecutionOrder; }

    const AudioClipPtr& clip() const { return clip_; }
    // A new clip stops the old one; it does not start by itself.
    void setClip(AudioClipPtr clip);

    float volume() const { return settings_.volume; }
    void setVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return settings_.pitch; }
    void setPitch(float pitch);
    bool loop() const { return settings_.loop; }
    void setLoop(bool loop);
    bool playOnEnable() const { return playOnEnable_; }
    void setPlayOnEnable(bool play) { playOnEnable_ = play; }
    bool spatial() const { return settings_.spatial; }
    void setSpatial(bool spatial);
    float minDistance() const { return settings_.minDistance; }
    float maxDistance() const { return settings_.maxDistance; }
    // Metres; full volume up to minDistance, silent from maxDistance on.
    void setDistances(float minDistance, float maxDistance);
    AudioCategory category() const { return settings_.category; }
    void setCategory(AudioCategory category);

    // Starts the clip from its beginning (again, if it is playing). Nothing happens
    // without a clip or while the source is disabled or inactive.
    void play();
    void stop();
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    AudioSystem* system() const;
    // Hands the current settings (and position) to the playing voice.
    void pushSettings();

    AudioClipPtr clip_;
    PlaybackSettings settings_;
    bool playOnEnable_ = true;
    VoiceHandle voice_;
    PlaybackClock ownClock_;  // only when the engine has no AudioSystem
};

}  // namespace sl
