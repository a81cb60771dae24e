/*
 * Hands each play to a numbered voice slot and keeps the slot's bookkeeping here, while the sound
 * comes from the OpenAL output or, when output_ is null, from the slot's PlaybackClock. The same
 * index names a slot in voices_ and a voice in the output, so the two must stay equal in number.
 * Later calls on a play go through find(), which turns away a handle whose generation has moved
 * on. endFrame() closes the cycle: clocks or streams move on, ended voices are released, then
 * buffers without a clip are dropped.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/detail/OpenAlOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace sl {

namespace {
constexpr int kMaxVoices = 256;

// A vector no longer than 1e-6 yields the fallback, so a zero forward or up never causes a
// division by zero and NaNs in the listener pose.
Vec3 normalisedOr(const Vec3& v, const Vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}
}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::create(Mode mode) { return create(mode, Options{}); }

std::unique_ptr<AudioSystem> AudioSystem::create(Mode mode, const Options& options) {
    return std::make_unique<AudioSystem>(mode, options);
}

AudioSystem::AudioSystem(Mode mode, const Options& options) : sampleRate_(options.loopbackSampleRate) {
    // At least one voice must exist, because chooseVoice() starts from slot 0 without looking: a
    // request for 0 gives 1, and 1000 gives 256.
    const int voices = std::clamp(options.voices, 1, kMaxVoices);
    std::string whyNot;
    if (mode == Mode::Device) {
        output_ = detail::OpenAlOutput::openDevice(options.deviceName, voices, whyNot);
        if (!output_) logWarn("{}; the game runs without sound", whyNot);
    } else if (mode == Mode::Loopback) {
        output_ = detail::OpenAlOutput::openLoopback(options.loopbackSampleRate, voices, whyNot);
        if (!output_) logWarn("{}; audio runs silent and renders nothing", whyNot);
    }
    if (output_) {
        mode_ = mode;
        sampleRate_ = output_->sampleRate();
        // The output may have obtained fewer sources than were asked for, so the pool follows its
        // count and no index can run past its sources.
        voices_.resize(static_cast<std::size_t>(output_->voiceCount()));
    } else {
        mode_ = Mode::Silent;
        voices_.resize(static_cast<std::size_t>(voices));
    }
}

// Voices let go of their buffers before the output closes the device.
AudioSystem::~AudioSystem() {
    for (int i = 0; i < voiceCount(); ++i) release(i);
}

// Counts what can still sound, so a voice that has ended but awaits release in endFrame() is left
// out.
int AudioSystem::playingVoiceCount() const {
    int count = 0;
    for (int i = 0; i < voiceCount(); ++i) count += voiceSounds(voices_[static_cast<std::size_t>(i)], i) ? 1 : 0;
    return count;
}

// --- Listener and categories ---------------------------------------------------------

void AudioSystem::setListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    listenerPosition_ = position;
    if (output_) {
        output_->setListener(position, normalisedOr(forward, Vec3(0, 0, 1)), normalisedOr(up, Vec3(0, 1, 0)));
    }
}

void AudioSystem::setCategoryVolume(AudioCategory category, float volume) {
    // Stored even without an output; gainOf() reads it when a later play starts.
    categoryVolumes_[categoryIndex(category)] = std::clamp(volume, 0.0f, 1.0f);
    if (!output_) return;
    for (int i = 0; i < voiceCount(); ++i) {
        const Voice& voice = voices_[static_cast<std::size_t>(i)];
        // The output holds only the finished gain, not its factors, so each active voice of the
        // category needs the product worked out and sent again.
        if (voice.active && voice.settings.category == category) output_->apply(i, voice.settings, gainOf(voice.settings));
    }
}

void AudioSystem::setMuted(bool muted) {
    if (muted_ == muted) return;
    muted_ = muted;
    if (!output_) return;
    for (int i = 0; i < voiceCount(); ++i) {
        const Voice& voice = voices_[static_cast<std::size_t>(i)];
        if (voice.active) output_->apply(i, voice.settings, gainOf(voice.settings));
    }
}

// A volume of 0.5 in a category at 0.4 gives 0.2. Muting returns 0 without touching the stored
// volumes, so unmuting brings the old gains back. The fade with distance is not part of this; the
// output derives it from the settings.
float AudioSystem::gainOf(const PlaybackSettings& settings) const {
    if (muted_) return 0.0f;
    return std::clamp(settings.volume, 0.0f, 1.0f) * categoryVolume(settings.category);
}

// --- Voices ---------------------------------------------------------------------------

bool AudioSystem::voiceSounds(const Voice& voice, int index) const {
    // The active flag outlives the sound until release() clears it, so the output or the clock has
    // the last word.
    if (!voice.active) return false;
    return output_ ? output_->isPlaying(index) : voice.clock.running();
}

// Returns the first slot that no longer sounds, even if it has not been released yet. With none
// free, startedAt decides: for a loop started at 1 and one-shots started at 5 and 3, the one-shot
// from 3 is taken although the loop is older.
int AudioSystem::chooseVoice() {
    int oldestOneShot = -1;
    int oldest = 0;
    for (int i = 0; i < voiceCount(); ++i) {
        const Voice& voice = voices_[static_cast<std::size_t>(i)];
        if (!voiceSounds(voice, i)) return i;
        if (voice.startedAt < voices_[static_cast<std::size_t>(oldest)].startedAt) oldest = i;
        if (!voice.settings.loop &&
            (oldestOneShot < 0 || voice.startedAt < voices_[static_cast<std::size_t>(oldestOneShot)].startedAt)) {
            oldestOneShot = i;
        }
    }
    const int stolen = oldestOneShot >= 0 ? oldestOneShot : oldest;
    logDebug("all {} voices busy: '{}' is cut to make room", voiceCount(),
             voices_[static_cast<std::size_t>(stolen)].clip ? voices_[static_cast<std::size_t>(stolen)].clip->name() : "");
    return stolen;
}

VoiceHandle AudioSystem::play(const AudioClipPtr& clip, const PlaybackSettings& settings) {
    if (!clip || clip->frameCount() == 0) return {};
    const int index = chooseVoice();
    Voice& voice = voices_[static_cast<std::size_t>(index)];
    // The slot may still belong to an earlier play. Raising the generation makes that play's
    // handles fail in find() from here on.
    ++voice.generation;
    voice.settings = settings;
    // A running number rather than a time, so two plays in the same frame still have a clear order
    // for chooseVoice().
    voice.startedAt = ++playCounter_;
    voice.active = true;
    if (output_) {
        // Binds the new buffer before the old clip is dropped below.
        output_->start(index, clip, settings, gainOf(settings));
    } else {
        voice.clock.start(clip->lengthSeconds(), settings.loop);
    }
    voice.clip = clip;
    return VoiceHandle{static_cast<unsigned>(index), voice.generation};
}

AudioSystem::Voice* AudioSystem::find(VoiceHandle handle) {
    // Dropping const is allowed because this overload runs on a non-const system, whose voices are
    // not const either.
    return const_cast<Voice*>(std::as_const(*this).find(handle));
}

// A handle for slot 3, generation 7, finds nothing once slot 3 has been released or has gone on to
// generation 8. The pointer refers into voices_ and is meant for use within the call.
const AudioSystem::Voice* AudioSystem::find(VoiceHandle handle) const {
    if (!handle.valid() || handle.index >= voices_.size()) return nullptr;
    const Voice& voice = voices_[handle.index];
    return voice.active && voice.generation == handle.generation ? &voice : nullptr;
}

void AudioSystem::update(VoiceHandle handle, const PlaybackSettings& settings) {
    Voice* voice = find(handle);
    if (!voice) return;
    // startedAt stays as it was, so new settings do not make a sound younger when a voice has to
    // be stolen; switching loop does change which group it is in.
    voice->settings = settings;
    if (output_) {
        output_->apply(static_cast<int>(handle.index), settings, gainOf(settings));
    } else {
        voice->clock.setLoop(settings.loop);
    }
}

void AudioSystem::stop(VoiceHandle handle) {
    if (find(handle)) release(static_cast<int>(handle.index));
}

bool AudioSystem::isPlaying(VoiceHandle handle) const {
    const Voice* voice = find(handle);
    return voice && voiceSounds(*voice, static_cast<int>(handle.index));
}

// Does nothing on an idle slot. The generation is left alone: clearing active is enough for find()
// to reject old handles, and the next play() raises it.
void AudioSystem::release(int index) {
    Voice& voice = voices_[static_cast<std::size_t>(index)];
    if (!voice.active) return;
    if (output_) output_->stop(index);  // detaches the buffer before the clip goes
    voice.clock.stop();
    voice.clip.reset();
    voice.active = false;
}

// --- Frame and offline rendering ---------------------------------------------------------

void AudioSystem::advanceSilentVoices(double seconds) {
    if (output_) return;
    for (Voice& voice : voices_) {
        // The clock counts clip seconds: 0.5 s of real time at pitch 2 moves it on by 1 s.
        if (voice.active) voice.clock.advance(seconds * voice.settings.heardPitch());
    }
}

void AudioSystem::endFrame(Engine& engine) {
    // Clocks move before the check below, so a silent clip that ends in this frame also frees its
    // voice in this frame.
    advanceSilentVoices(engine.time().unscaledDeltaTime);
    if (output_) output_->serviceStreams();
    for (int i = 0; i < voiceCount(); ++i) {
        const Voice& voice = voices_[static_cast<std::size_t>(i)];
        if (voice.active && !voiceSounds(voice, i)) release(i);
    }
    // Comes last because release() may have dropped the final reference to a clip, and only then
    // does its buffer count as unused.
    if (output_) output_->releaseUnusedBuffers();
}

std::vector<float> AudioSystem::renderSamples(int frames) {
    // mode_ is Loopback only if the constructor got an output, so output_ needs no null check
    // below.
    if (mode_ != Mode::Loopback || frames <= 0) return {};
    // In slices, with the streams refilled between them, as frames would: a long
    // render must not run a streamed clip's queue dry.
    constexpr int kSlice = 512;
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    // For 1200 frames the slices are 512, 512 and 176, written at float offsets 0, 1024 and 2048,
    // as each frame takes two floats.
    for (int done = 0; done < frames; done += kSlice) {
        output_->serviceStreams();
        output_->render(out.data() + static_cast<std::size_t>(done) * 2, std::min(kSlice, frames - done));
    }
    return out;
}

}  // namespace sl
