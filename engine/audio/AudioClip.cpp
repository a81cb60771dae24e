#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace sl {

std::shared_ptr<const AudioClip> AudioClip::fromFloats(std::string name, int sampleRate, std::vector<float> samples) {
    if (sampleRate <= 0) {
        logError("audio clip '{}' has sample rate {}; it needs a positive rate", name, sampleRate);
        return nullptr;
    }
    return std::make_shared<const AudioClip>(Key{}, std::move(name), sampleRate, Samples(std::move(samples)));
}

std::shared_ptr<const AudioClip> AudioClip::fromInt16(std::string name, int sampleRate,
                                                      std::vector<std::int16_t> samples) {
    if (sampleRate <= 0) {
        logError("audio clip '{}' has sample rate {}; it needs a positive rate", name, sampleRate);
        return nullptr;
    }
    return std::make_shared<const AudioClip>(Key{}, std::move(name), sampleRate, Samples(std::move(samples)));
}

std::size_t AudioClip::frameCount() const {
    return std::visit([](const auto& v) { return v.size(); }, samples_);
}

std::span<const float> AudioClip::floatSamples() const {
    if (const auto* v = std::get_if<std::vector<float>>(&samples_)) return *v;
    return {};
}

std::span<const std::int16_t> AudioClip::int16Samples() const {
    if (const auto* v = std::get_if<std::vector<std::int16_t>>(&samples_)) return *v;
    return {};
}

float AudioClip::sample(std::size_t index) const {
    if (const auto* v = std::get_if<std::vector<float>>(&samples_)) return (*v)[index];
    return static_cast<float>(std::get<std::vector<std::int16_t>>(samples_)[index]) / 32768.0f;
}

}  // namespace sl
