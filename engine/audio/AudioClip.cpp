/*
 * Makes clips through three factories that check their input before moving the samples into a
 * variant, and reads them back. The alternative the variant holds decides which accessor answers;
 * the others return an empty span or null. readInt16 builds on those accessors to serve 16-bit
 * frames from any of the three kinds.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Pcm16.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace sl {

namespace {
bool validRate(const std::string& name, int sampleRate) {
    if (sampleRate > 0) return true;
    logError("audio clip '{}' has sample rate {}; it needs a positive rate", name, sampleRate);
    return false;
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::fromFloats(std::string name, int sampleRate, std::vector<float> samples) {
    if (!validRate(name, sampleRate)) return nullptr;
    // Read before the call below, because the order in which arguments are evaluated is
    // unspecified and the vector might already have been moved from.
    const std::size_t frames = samples.size();
    return std::make_shared<const AudioClip>(Key{}, std::move(name), sampleRate, frames, Samples(std::move(samples)));
}

std::shared_ptr<const AudioClip> AudioClip::fromInt16(std::string name, int sampleRate,
                                                      std::vector<std::int16_t> samples) {
    if (!validRate(name, sampleRate)) return nullptr;
    const std::size_t frames = samples.size();
    return std::make_shared<const AudioClip>(Key{}, std::move(name), sampleRate, frames, Samples(std::move(samples)));
}

std::shared_ptr<const AudioClip> AudioClip::streamed(std::string name, int sampleRate, std::size_t frameCount,
                                                     std::shared_ptr<const ClipStream> stream) {
    if (!validRate(name, sampleRate)) return nullptr;
    if (!stream) {
        logError("audio clip '{}' is streamed but has no stream", name);
        return nullptr;
    }
    // The length is the one the caller gives; the stream is not asked for it here.
    return std::make_shared<const AudioClip>(Key{}, std::move(name), sampleRate, frameCount, Samples(std::move(stream)));
}

std::span<const float> AudioClip::floatSamples() const {
    // The span points into the clip's own vector, so it is valid only while the clip lives.
    if (const auto* v = std::get_if<std::vector<float>>(&samples_)) return *v;
    return {};
}

std::span<const std::int16_t> AudioClip::int16Samples() const {
    if (const auto* v = std::get_if<std::vector<std::int16_t>>(&samples_)) return *v;
    return {};
}

const ClipStream* AudioClip::stream() const {
    if (const auto* s = std::get_if<std::shared_ptr<const ClipStream>>(&samples_)) return s->get();
    return nullptr;
}

std::size_t AudioClip::readInt16(std::size_t first, std::span<std::int16_t> out) const {
    // Also keeps the unsigned subtraction below from wrapping. With 100 frames, first = 90 and
    // room for 32, count is 10.
    if (first >= frameCount_) return 0;
    const std::size_t count = std::min(out.size(), frameCount_ - first);
    if (const ClipStream* s = stream()) return s->read(first, out.first(count));
    // An empty float clip has a frame count of 0 and has already returned above, so the else
    // branch is reached only by 16-bit clips.
    if (const auto floats = floatSamples(); !floats.empty()) {
        for (std::size_t i = 0; i < count; ++i) out[i] = toPcm16(floats[first + i]);
    } else {
        std::copy_n(int16Samples().begin() + static_cast<std::ptrdiff_t>(first), count, out.begin());
    }
    return count;
}

}  // namespace sl
