// A mono PCM sound: a sample rate, a length in frames, a name for log lines and
// its samples, held in memory (float in [-1, 1] or signed 16-bit) or, for long
// clips such as music, streamed: read in pieces from a ClipStream while it plays,
// never held whole. Clips are immutable once made and shared
// (std::shared_ptr<const AudioClip>) between the sources that play them and the
// audio system's buffer cache, so one clip is uploaded to the device once.
#pragma once

#include "engine/audio/ClipStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace sl {

class AudioClip {
public:
    enum class Format { Float32, Int16, Streamed };

    // nullptr, with one log line, when sampleRate is not positive (or, streamed,
    // when there is no stream).
    static std::shared_ptr<const AudioClip> fromFloats(std::string name, int sampleRate, std::vector<float> samples);
    static std::shared_ptr<const AudioClip> fromInt16(std::string name, int sampleRate,
                                                      std::vector<std::int16_t> samples);
    static std::shared_ptr<const AudioClip> streamed(std::string name, int sampleRate, std::size_t frameCount,
                                                     std::shared_ptr<const ClipStream> stream);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    Format format() const { return static_cast<Format>(samples_.index()); }
    std::size_t frameCount() const { return frameCount_; }
    // Seconds at pitch 1.
    double lengthSeconds() const { return static_cast<double>(frameCount()) / sampleRate_; }

    // The samples held in memory; the spans of the other formats are empty.
    std::span<const float> floatSamples() const;
    std::span<const std::int16_t> int16Samples() const;
    // The stream of a streamed clip, else null.
    const ClipStream* stream() const;
    // Copies frames from `first` on as 16-bit samples, whatever the format; the
    // number copied (see ClipStream::read).
    std::size_t readInt16(std::size_t first, std::span<std::int16_t> out) const;

    // Only the factories above can make the key, so every clip has a valid rate.
    class Key {
        friend class AudioClip;
        Key() = default;
    };
    // In the order of Format.
    using Samples =
        std::variant<std::vector<float>, std::vector<std::int16_t>, std::shared_ptr<const ClipStream>>;
    AudioClip(Key, std::string name, int sampleRate, std::size_t frameCount, Samples samples)
        : name_(std::move(name)), sampleRate_(sampleRate), frameCount_(frameCount), samples_(std::move(samples)) {}

private:
    std::string name_;
    int sampleRate_;
    std::size_t frameCount_;
    Samples samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace sl
