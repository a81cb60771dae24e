// A mono PCM sound held in memory: samples (float in [-1, 1] or signed 16-bit),
// a sample rate and a name for log lines. Clips are immutable once made and shared
// (std::shared_ptr<const AudioClip>) between the sources that play them and the
// audio system's buffer cache, so one clip is uploaded to the device once.
#pragma once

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
    enum class Format { Float32, Int16 };

    // nullptr, with one log line, when sampleRate is not positive.
    static std::shared_ptr<const AudioClip> fromFloats(std::string name, int sampleRate, std::vector<float> samples);
    static std::shared_ptr<const AudioClip> fromInt16(std::string name, int sampleRate,
                                                      std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    Format format() const { return std::holds_alternative<std::vector<float>>(samples_) ? Format::Float32 : Format::Int16; }
    std::size_t frameCount() const;
    // Seconds at pitch 1.
    double lengthSeconds() const { return static_cast<double>(frameCount()) / sampleRate_; }

    // The stored samples; the span of the other format is empty.
    std::span<const float> floatSamples() const;
    std::span<const std::int16_t> int16Samples() const;
    // One sample as a float in [-1, 1], whatever the stored format.
    float sample(std::size_t index) const;

    // Only the factories above can make the key, so every clip has a valid rate.
    class Key {
        friend class AudioClip;
        Key() = default;
    };
    using Samples = std::variant<std::vector<float>, std::vector<std::int16_t>>;
    AudioClip(Key, std::string name, int sampleRate, Samples samples)
        : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

private:

    std::string name_;
    int sampleRate_;
    Samples samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace sl
