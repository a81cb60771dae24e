/*
 * Plays a streamed clip by cycling a fixed set of AL buffers through a source's queue. start()
 * resets the read position and calls service(), which waits until the clip is ready, queues the
 * first buffers and from then on refills those already heard. ended_ means that no more samples
 * will be read, while queued ones may still be sounding.
 */
#include "engine/audio/detail/StreamedVoice.h"

#include "engine/core/Log.h"
#include "engine/audio/detail/OpenAlLibrary.h"

namespace sl::detail {

// The source must have let go of the buffers by now, or OpenAL will not delete them.
StreamedVoice::~StreamedVoice() {
    if (haveBuffers_) openal::api().alDeleteBuffers(kBufferCount, buffers_.data());
}

bool StreamedVoice::makeBuffers() {
    if (haveBuffers_) return true;
    openal::api().alGetError();
    openal::api().alGenBuffers(kBufferCount, buffers_.data());
    haveBuffers_ = openal::api().alGetError() == AL_NO_ERROR;
    return haveBuffers_;
}

// Expects a source that is stopped and empty, because buffers still queued cannot be refilled.
void StreamedVoice::start(ALuint source, AudioClipPtr clip, bool loop) {
    clip_ = std::move(clip);
    loop_ = loop;
    cursor_ = 0;
    started_ = false;
    ended_ = false;
    if (!makeBuffers()) {
        logError("no audio buffers for streaming '{}'; it will not be heard", clip_->name());
        ended_ = true;
        return;
    }
    // With looping on, OpenAL would repeat the queue and report no buffer as processed, so nothing
    // would be refilled.
    openal::api().alSourcei(source, AL_LOOPING, AL_FALSE);
    service(source);
}

// A looping clip shorter than the buffer is repeated within it: 3 frames into room for 8 are read
// as 3, 3 and 2, leaving cursor_ at 2.
bool StreamedVoice::fill(ALuint buffer) {
    if (ended_ || clip_->frameCount() == 0) return false;
    scratch_.resize(kBufferFrames);
    std::size_t filled = 0;
    while (filled < kBufferFrames) {
        const std::size_t got = clip_->readInt16(cursor_, std::span(scratch_).subspan(filled));
        filled += got;
        cursor_ += got;
        if (cursor_ < clip_->frameCount()) {
            if (got == 0) break;  // a read error: play what there is
            continue;
        }
        if (!loop_) {
            ended_ = true;
            break;
        }
        cursor_ = 0;
    }
    if (filled == 0) {
        ended_ = true;
        return false;
    }
    openal::api().alBufferData(buffer, AL_FORMAT_MONO16, scratch_.data(), static_cast<ALsizei>(filled * sizeof(std::int16_t)),
                 clip_->sampleRate());
    return true;
}

void StreamedVoice::queueFresh(ALuint source) {
    for (ALuint buffer : buffers_) {
        if (!fill(buffer)) break;
        openal::api().alSourceQueueBuffers(source, 1, &buffer);
    }
    started_ = true;
}

void StreamedVoice::service(ALuint source) {
    if (!active() || (ended_ && !started_)) return;
    if (!started_) {
        const ClipStream* stream = clip_->stream();
        if (stream && !stream->ready()) return;
        queueFresh(source);
        openal::api().alSourcePlay(source);
        return;
    }
    ALint processed = 0;
    openal::api().alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        openal::api().alSourceUnqueueBuffers(source, 1, &buffer);
        if (fill(buffer)) openal::api().alSourceQueueBuffers(source, 1, &buffer);
    }
    ALint queued = 0;
    ALint state = AL_STOPPED;
    openal::api().alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    openal::api().alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A source stops when its queue runs empty, so new buffers need another play call. After the
    // clip's end nothing is queued, and it stays stopped.
    if (queued > 0 && state != AL_PLAYING) {
        logDebug("the stream of '{}' ran dry and starts again", clip_->name());
        openal::api().alSourcePlay(source);
    }
}

void StreamedVoice::stop(ALuint source) {
    if (!active()) return;
    openal::api().alSourceStop(source);
    openal::api().alSourcei(source, AL_BUFFER, 0);
    clip_.reset();
}

// Until the last samples are read the voice counts as playing, even while silent; after that the
// source decides.
bool StreamedVoice::playing(ALuint source) const {
    if (!active()) return false;
    if (!ended_) return true;
    ALint state = AL_STOPPED;
    openal::api().alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace sl::detail
