// The audio output of the engine: one per engine, owning the OpenAL device and
// context (when there is one), a bounded pool of voices that sources borrow while
// they play, the listener pose and the three category volumes.
//
// Modes:
//   Device   the machine's sound output. When none can be opened it runs Silent,
//            after one log line; the game never sees the difference.
//   Loopback OpenAL mixes only when renderSamples() asks, for tests and offline
//            renders: exact and faster than real time. Sounds advance only as
//            samples are rendered.
//   Silent   no OpenAL at all (headless runs). Voices still start, stop and end
//            when their clip would, advanced by the engine's real frame time.
//
// OpenAL Soft fixes its backend the first time it is called, so a program
// chooses the mode before any other OpenAL use. Pitch is never scaled by the
// game's time scale: a paused game's sounds keep their pitch.
//
// Voices: play() takes a free voice, or, when all are busy, steals the one-shot
// sound that has played longest (loops are stolen only when every voice loops).
// A VoiceHandle goes stale when its voice ends or is taken, so old handles are
// harmless.
#pragma once

#include "engine/audio/AudioCategory.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/PlaybackClock.h"
#include "engine/audio/PlaybackSettings.h"
#include "engine/core/System.h"
#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sl {

namespace detail {
class OpenAlOutput;
}

class AudioSystem : public System {
public:
    enum class Mode { Device, Loopback, Silent };

    struct Options {
        int voices = 32;                 // most sounds heard at once
        int loopbackSampleRate = 44100;  // Loopback only
        std::string deviceName;          // Device only; empty = the default output
    };

    // Never null: a mode that cannot start falls back to Silent with one log line.
    static std::unique_ptr<AudioSystem> create(Mode mode);
    static std::unique_ptr<AudioSystem> create(Mode mode, const Options& options);
    AudioSystem(Mode mode, const Options& options);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The mode actually running.
    Mode mode() const { return mode_; }
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    int playingVoiceCount() const;

    // --- Listener ---------------------------------------------------------------------
    // World pose of the ears; forward and up need not be normalised.
    void setListener(const Vec3& position, const Vec3& forward, const Vec3& up);
    const Vec3& listenerPosition() const { return listenerPosition_; }

    // --- Category volumes -------------------------------------------------------------
    // 0 silent .. 1 full; applies at once to every sound of the category, playing or not.
    void setCategoryVolume(AudioCategory category, float volume);
    float categoryVolume(AudioCategory category) const { return categoryVolumes_[categoryIndex(category)]; }
    // Silences every sound, playing or started later, until unmuted (the game
    // under a full-screen ad); sounds go on playing, unheard.
    void setMuted(bool muted);
    bool muted() const { return muted_; }

    // --- Voices (AudioSource uses these; game code plays through AudioSource) ----------
    // Starts `clip` from its beginning. An invalid handle if there is nothing to play.
    VoiceHandle play(const AudioClipPtr& clip, const PlaybackSettings& settings);
    // Changes volume, pitch, loop, position... of a sound that is playing.
    void update(VoiceHandle voice, const PlaybackSettings& settings);
    void stop(VoiceHandle voice);
    bool isPlaying(VoiceHandle voice) const;

    // --- Offline rendering (Loopback) -------------------------------------------------
    // Mixes the next `frames` frames; interleaved stereo floats (left, right, ...).
    // Empty in the other modes.
    std::vector<float> renderSamples(int frames);
    // Output rate in frames per second (Silent: the rate Loopback would use).
    int sampleRate() const { return sampleRate_; }

    // Silent voices advance by the frame's real time; finished voices let go of
    // their clips.
    void endFrame(Engine& engine) override;
    // Moves every silent voice on by `seconds` of real time (endFrame does this).
    void advanceSilentVoices(double seconds);

private:
    struct Voice {
        unsigned generation = 0;
        AudioClipPtr clip;  // held while the voice may still sound
        PlaybackSettings settings;
        PlaybackClock clock;  // Silent only
        std::uint64_t startedAt = 0;
        bool active = false;  // a play is under way (may have just ended in the output)
    };

    bool voiceSounds(const Voice& voice, int index) const;
    int chooseVoice();
    float gainOf(const PlaybackSettings& settings) const;
    Voice* find(VoiceHandle handle);
    const Voice* find(VoiceHandle handle) const;
    void release(int index);

    Mode mode_ = Mode::Silent;
    std::unique_ptr<detail::OpenAlOutput> output_;  // null when Silent
    std::vector<Voice> voices_;
    std::array<float, kAudioCategoryCount> categoryVolumes_{1.0f, 1.0f, 1.0f};
    bool muted_ = false;
    Vec3 listenerPosition_{0.0f};
    std::uint64_t playCounter_ = 0;
    int sampleRate_ = 44100;
};

}  // namespace sl
