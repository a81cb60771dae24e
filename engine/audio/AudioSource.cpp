/*
 * Plays one clip at a time, either on a voice borrowed from the AudioSystem or, without a system,
 * on the source's own clock. Setters store into settings_ and then push the whole set to the
 * voice, if there is one. lateUpdate moves the clock on, forgets a voice that has ended or been
 * taken, and keeps a spatial sound at its object.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace sl {

AudioSystem* AudioSource::system() const { return engine().findSystem<AudioSystem>(); }

void AudioSource::setClip(AudioClipPtr clip) {
    // Setting the clip it already has does not interrupt the sound.
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
    pushSettings();
}

void AudioSource::setPitch(float pitch) {
    settings_.pitch = pitch;
    pushSettings();
}

void AudioSource::setLoop(bool loop) {
    settings_.loop = loop;
    // Told directly, because pushSettings reaches only a voice.
    ownClock_.setLoop(loop);
    pushSettings();
}

void AudioSource::setSpatial(bool spatial) {
    settings_.spatial = spatial;
    pushSettings();
}

void AudioSource::setDistances(float minDistance, float maxDistance) {
    settings_.minDistance = std::max(minDistance, 0.0f);
    // The maximum never falls below the minimum: (5, 2) is stored as 5 and 5.
    settings_.maxDistance = std::max(maxDistance, settings_.minDistance);
    pushSettings();
}

void AudioSource::setCategory(AudioCategory category) {
    settings_.category = category;
    pushSettings();
}

void AudioSource::play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        logDebug("audio source on '{}' is disabled or inactive; '{}' is not played", gameObject().name(),
                 clip_->name());
        return;
    }
    // Gives up the old voice first; otherwise its handle would be overwritten and the old sound
    // could no longer be stopped from here.
    stop();
    // Taken now so that the sound starts where the object is, not where the last lateUpdate left
    // it.
    settings_.position = transform().position();
    if (AudioSystem* audio = system()) {
        voice_ = audio->play(clip_, settings_);
    } else {
        ownClock_.start(clip_->lengthSeconds(), settings_.loop);
    }
}

void AudioSource::stop() {
    ownClock_.stop();
    if (!voice_.valid()) return;
    if (AudioSystem* audio = system()) audio->stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    if (ownClock_.running()) return true;
    if (!voice_.valid()) return false;
    const AudioSystem* audio = system();
    return audio && audio->isPlaying(voice_);
}

void AudioSource::pushSettings() {
    if (!voice_.valid()) return;
    if (AudioSystem* audio = system()) audio->update(voice_, settings_);
}

void AudioSource::onEnable() {
    if (playOnEnable_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

void AudioSource::lateUpdate() {
    // The clock counts seconds of clip, not of real time: at a heard pitch of 2, a frame of 0.016
    // s moves it 0.032 s.
    if (ownClock_.running()) ownClock_.advance(time().unscaledDeltaTime * settings_.heardPitch());
    if (!voice_.valid()) return;
    AudioSystem* audio = system();
    if (!audio || !audio->isPlaying(voice_)) {
        voice_ = {};
        return;
    }
    if (settings_.spatial) {
        settings_.position = transform().position();
        audio->update(voice_, settings_);
    }
}

}  // namespace sl
