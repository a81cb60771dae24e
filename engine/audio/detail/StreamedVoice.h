// One voice playing a streamed clip: a few AL buffers queued on the voice's
// source, refilled from the clip's stream as the source finishes them. A looping
// stream reads on from the clip's first frame in the same buffer that holds its
// last, so the loop joins sample for sample, as a clip held whole would.
// Only the audio module includes this header.
//
// Invariants: the source's own looping is off while streaming (the stream loops,
// the source must not); a voice whose stream is not ready yet queues nothing and
// starts once it is; a source starved by a long stall is started again.
#pragma once

#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <array>
#include <cstddef>
#include <vector>

namespace sl::detail {

class StreamedVoice {
public:
    // About 1.5 s of music queued (22050 Hz): far more than a frame, so the game
    // thread refilling once a frame never lets it run dry.
    static constexpr int kBufferCount = 4;
    static constexpr std::size_t kBufferFrames = 8192;

    StreamedVoice() = default;
    ~StreamedVoice();
    StreamedVoice(const StreamedVoice&) = delete;
    StreamedVoice& operator=(const StreamedVoice&) = delete;

    bool active() const { return clip_ != nullptr; }
    // `source` is stopped and has no buffer attached.
    void start(ALuint source, AudioClipPtr clip, bool loop);
    void setLoop(bool loop) { loop_ = loop; }
    // Queues what the source has finished with; starts a waiting or starved source.
    void service(ALuint source);
    // Stops the source and detaches the queue; the buffers stay for the next stream.
    void stop(ALuint source);
    // Until its last frame has been heard (always, while looping or waiting).
    bool playing(ALuint source) const;

private:
    bool makeBuffers();
    // Fills `buffer` from the cursor on; false when there was nothing left to queue.
    bool fill(ALuint buffer);
    void queueFresh(ALuint source);

    std::array<ALuint, kBufferCount> buffers_{};
    bool haveBuffers_ = false;
    AudioClipPtr clip_;
    std::vector<std::int16_t> scratch_;
    std::size_t cursor_ = 0;  // next frame to queue
    bool loop_ = false;
    bool started_ = false;  // the stream was ready and its first buffers are queued
    bool ended_ = false;    // every frame of a one-shot stream is queued
};

}  // namespace sl::detail
