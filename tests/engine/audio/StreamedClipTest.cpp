// Clips streamed in pieces through queued buffers, rendered by the loopback
// device: a streamed loop must sound exactly like the same samples held whole
// (the join and every buffer boundary inaudible, over many refills), a one-shot
// stream must end when its samples do, and a stream still being made stays silent,
// then starts from its beginning once it is ready.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Pcm16.h"

#include "tests/engine/audio/AudioTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

namespace sl {
namespace {

constexpr int kClipRate = 22050;  // the music's rate: the mixer resamples it

// A tone with a whole number of cycles in the loop, so the held-whole loop joins
// cleanly and any fault of the streamed one shows.
std::vector<std::int16_t> loopTone(std::size_t frames) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(frames);
        samples[i] = static_cast<float>(0.4 * std::sin(2.0 * std::numbers::pi * 37.0 * t) +
                                        0.2 * std::sin(2.0 * std::numbers::pi * 5.0 * t));
    }
    return toPcm16(samples);
}

AudioClipPtr streamedClip(std::vector<std::int16_t> samples) {
    const std::size_t frames = samples.size();
    return AudioClip::streamed("streamed", kClipRate, frames, std::make_shared<SampleBufferStream>(std::move(samples)));
}

class PendingTestStream final : public ClipStream {
public:
    explicit PendingTestStream(std::vector<std::int16_t> samples) : inner_(std::move(samples)) {}
    void makeReady() { ready_ = true; }
    bool ready() const override { return ready_; }
    std::size_t read(std::size_t first, std::span<std::int16_t> out) const override {
        return ready_ ? inner_.read(first, out) : 0;
    }

private:
    SampleBufferStream inner_;
    std::atomic<bool> ready_{false};
};

PlaybackSettings looping() {
    PlaybackSettings s;
    s.loop = true;
    return s;
}

TEST(StreamedClip, ALoopSoundsExactlyLikeTheSameSamplesHeldWhole) {
    // 0.3 s: shorter than the queue, so each refill wraps round the join several times.
    const std::vector<std::int16_t> samples = loopTone(kClipRate * 3 / 10 + 7);
    const auto whole = AudioClip::fromInt16("whole", kClipRate, samples);
    const auto streamed = streamedClip(samples);
    ASSERT_EQ(streamed->format(), AudioClip::Format::Streamed);

    auto a = test::loopbackOrNull();
    SL_REQUIRE_LOOPBACK(a);
    auto b = test::loopbackOrNull();
    a->play(whole, looping());
    const VoiceHandle voice = b->play(streamed, looping());
    const std::vector<float> expected = a->renderSamples(test::kRate * 3);
    const std::vector<float> heard = b->renderSamples(test::kRate * 3);
    ASSERT_EQ(heard.size(), expected.size());
    float worst = 0.0f;
    for (std::size_t i = 0; i < heard.size(); ++i) worst = std::max(worst, std::abs(heard[i] - expected[i]));
    EXPECT_LT(worst, 1e-4f) << "the streamed loop differs from the held one";
    EXPECT_GT(test::stereoRms(heard), 0.1);
    EXPECT_TRUE(b->isPlaying(voice));
}

TEST(StreamedClip, AOneShotStreamEndsWithItsSamples) {
    const auto clip = streamedClip(loopTone(kClipRate * 2));  // 2 s: several buffers
    auto audio = test::loopbackOrNull();
    SL_REQUIRE_LOOPBACK(audio);
    const VoiceHandle voice = audio->play(clip, {});
    const std::vector<float> during = audio->renderSamples(test::kRate * 19 / 10);
    EXPECT_TRUE(audio->isPlaying(voice));
    EXPECT_GT(test::stereoRms(std::vector<float>(during.end() - 2000, during.end())), 0.05) << "no gap before the end";
    audio->renderSamples(test::kRate / 5);
    EXPECT_FALSE(audio->isPlaying(voice));
}

TEST(StreamedClip, AStreamStillBeingMadeIsSilentThenStartsFromItsBeginning) {
    const std::vector<std::int16_t> samples = loopTone(kClipRate);
    auto stream = std::make_shared<PendingTestStream>(samples);
    const auto pending = AudioClip::streamed("pending", kClipRate, samples.size(), stream);
    const auto whole = AudioClip::fromInt16("whole", kClipRate, samples);

    auto audio = test::loopbackOrNull();
    SL_REQUIRE_LOOPBACK(audio);
    auto reference = test::loopbackOrNull();
    const VoiceHandle voice = audio->play(pending, looping());
    EXPECT_LT(test::stereoRms(audio->renderSamples(test::kRate / 4)), 1e-6);
    EXPECT_TRUE(audio->isPlaying(voice)) << "waiting is not ending";

    stream->makeReady();
    reference->play(whole, looping());
    const std::vector<float> heard = audio->renderSamples(test::kRate / 2);
    const std::vector<float> expected = reference->renderSamples(test::kRate / 2);
    // Its first frame is the first heard once it is ready: the same as a clip that started then.
    float worst = 0.0f;
    for (std::size_t i = 0; i < heard.size(); ++i) worst = std::max(worst, std::abs(heard[i] - expected[i]));
    EXPECT_LT(worst, 1e-4f);
    EXPECT_GT(test::stereoRms(heard), 0.1);
}

}  // namespace
}  // namespace sl
