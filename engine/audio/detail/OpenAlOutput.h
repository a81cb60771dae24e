// The OpenAL side of the audio system: one device and context, a fixed set of AL
// sources (the voices), a cache of AL buffers, one per clip held in memory, and
// a few queued buffers for each voice that plays a streamed clip. Only the audio
// module includes this header.
//
// Invariants: every call makes this output's context current first, so several
// outputs (tests open many) can live in one process. A buffer is deleted only once
// its clip is gone and no voice holds it. World vectors are converted here: the
// world is left-handed (z forward, x right) and OpenAL right-handed, so z flips.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/PlaybackSettings.h"
#include "engine/audio/detail/StreamedVoice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sl::detail {

class OpenAlOutput {
public:
    // A device by name (empty: the default one). nullptr, with the reason in
    // `whyNot`, when it cannot be opened. On a machine without sound card nodes it
    // first steers OpenAL away from the backends that need them (when this is the
    // program's first OpenAL use and the user has not chosen backends).
    static std::unique_ptr<OpenAlOutput> openDevice(const std::string& deviceName, int voices, std::string& whyNot);
    // A device that mixes only when asked (render), at `sampleRate` into stereo floats.
    static std::unique_ptr<OpenAlOutput> openLoopback(int sampleRate, int voices, std::string& whyNot);
    // The factories above make the key; an output exists only once opened.
    class Key {
        friend class OpenAlOutput;
        Key() = default;
    };
    explicit OpenAlOutput(Key) {}
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    int voiceCount() const { return static_cast<int>(sources_.size()); }
    int sampleRate() const { return sampleRate_; }

    // `gain` is the final gain (source volume times category volume).
    void start(int voice, const AudioClipPtr& clip, const PlaybackSettings& settings, float gain);
    void apply(int voice, const PlaybackSettings& settings, float gain);
    // Stops and detaches the clip's buffer, so the buffer may be freed later.
    void stop(int voice);
    bool isPlaying(int voice) const;
    void setListener(const Vec3& position, const Vec3& forward, const Vec3& up);
    // Deletes the buffers of clips nobody holds any more.
    void releaseUnusedBuffers();
    // Refills the queues of streaming voices; at least once a frame, and between
    // slices of an offline render.
    void serviceStreams();

    // Loopback only: mixes `frames` frames of interleaved stereo into `out`.
    bool render(float* out, int frames);

private:
    bool createContext(const int* attributes, int voices, std::string& whyNot);
    void makeCurrent() const;
    ALuint bufferFor(const AudioClipPtr& clip);

    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    bool floatBuffers_ = false;
    int sampleRate_ = 0;
    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;  // looked up when the loopback device opens
    std::vector<ALuint> sources_;
    std::vector<StreamedVoice> streams_;  // one per source; active while it streams
    std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
};

}  // namespace sl::detail
