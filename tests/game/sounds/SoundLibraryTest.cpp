// The synthesised sounds as the game receives them from the library: every clip
// usable (finite, audible, never clipping), one-shots that start and end at
// silence, loops that join without a jump, also as the mixer plays the streamed
// music, music that is a minute long and tonal, signal sounds with the pitches
// they promise, and the cache and names.
#include "game/content/sounds/SoundLibrary.h"

#include "engine/audio/AudioSystem.h"
#include "tests/game/sounds/SignalMeasures.h"
#include "tests/game/sounds/SoundSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace sounds {
namespace {

class SoundLibraryTest : public ::testing::Test {
protected:
    SoundLibrary library{std::filesystem::path{}};  // nothing on disk

    // As floats, through the clip (music: its stream, once made).
    std::vector<float> samples(SoundId id) { return test::floatSamples(library, id); }
};

TEST_F(SoundLibraryTest, EverySoundIsFiniteAudibleAndBelowClipping) {
    for (SoundId id : kAllSounds) {
        const auto clip = library.clip(id);
        const std::string name(soundName(id));
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->sampleRate(), isMusic(id) ? SoundLibrary::kMusicRate : SoundLibrary::kEffectRate) << name;
        EXPECT_EQ(clip->format(), isMusic(id) ? sl::AudioClip::Format::Streamed : sl::AudioClip::Format::Int16)
            << name << ": music is streamed, and everything is 16-bit";
        const std::vector<float> samples = this->samples(id);
        ASSERT_FALSE(samples.empty()) << name;
        float peak = 0.0f;
        bool finite = true;
        for (float s : samples) {
            finite = finite && std::isfinite(s);
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_TRUE(finite) << name;
        EXPECT_LE(peak, 0.9f) << name;
        EXPECT_GE(peak, 0.3f) << name << " is too quiet";
        EXPECT_GE(test::rms(samples), 0.03) << name << " is nearly silent";
    }
}

TEST_F(SoundLibraryTest, OneShotsStartAndEndAtSilence) {
    for (SoundId id : kAllSounds) {
        if (isLoop(id)) continue;
        const std::vector<float> samples = this->samples(id);
        const std::string name(soundName(id));
        EXPECT_LT(std::abs(samples.front()), 0.01f) << name << " clicks on";
        EXPECT_LT(std::abs(samples.back()), 0.01f) << name << " clicks off";
        // The last 5 ms are already quiet: a tail, not a cut.
        const int rate = library.clip(id)->sampleRate();
        EXPECT_LT(test::rms(std::span(samples).last(static_cast<std::size_t>(rate / 200))), 0.01) << name;
    }
}

// A loop's seam must look like any other moment of the loop: no jump from the
// last sample to the first, and no dip in level around it.
TEST_F(SoundLibraryTest, LoopsJoinWithoutAJumpOrADip) {
    for (SoundId id : kAllSounds) {
        if (!isLoop(id)) continue;
        const auto clip = library.clip(id);
        const std::vector<float> x = samples(id);
        const std::string name(soundName(id));
        std::vector<float> steps;
        for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
        std::sort(steps.begin(), steps.end());
        const float typicalStep = steps[steps.size() * 95 / 100];
        EXPECT_LE(std::abs(x.front() - x.back()), typicalStep) << name;

        const auto edge = static_cast<std::size_t>(clip->sampleRate() / 20);  // 50 ms each side
        std::vector<float> seam(x.end() - static_cast<std::ptrdiff_t>(edge), x.end());
        seam.insert(seam.end(), x.begin(), x.begin() + static_cast<std::ptrdiff_t>(edge));
        EXPECT_GT(test::rms(seam), 0.25 * test::rms(x)) << name << " fades out and in at its seam";
    }
}

// The music as the mixer plays it: streamed in queued pieces, looping. Across the
// moment the track comes round again the mix must be what the same samples held
// whole and looped by the mixer itself give (the join of the data is checked
// above), with no dip in level.
TEST_F(SoundLibraryTest, StreamedMusicLoopsWithoutAJumpOrADip) {
    constexpr int kOutRate = 44100;
    sl::AudioSystem::Options options;
    options.loopbackSampleRate = kOutRate;
    const auto loopback = [&] {
        auto audio = sl::AudioSystem::create(sl::AudioSystem::Mode::Loopback, options);
        return audio->mode() == sl::AudioSystem::Mode::Loopback ? std::move(audio) : nullptr;
    };
    sl::PlaybackSettings looping;
    looping.loop = true;
    for (SoundId id : kAllSounds) {
        if (!isMusic(id)) continue;
        const auto streamed = library.clip(id);
        ASSERT_EQ(streamed->format(), sl::AudioClip::Format::Streamed);
        const auto whole = sl::AudioClip::fromInt16("whole", streamed->sampleRate(), test::int16Samples(library, id));
        auto heard = loopback();
        auto reference = loopback();
        if (!heard || !reference) GTEST_SKIP() << "no loopback device";
        const sl::VoiceHandle voice = heard->play(streamed, looping);
        reference->play(whole, looping);

        // Up to 50 ms before the join, then 100 ms across it.
        const auto lead = static_cast<int>((streamed->lengthSeconds() - 0.05) * kOutRate);
        heard->renderSamples(lead);
        reference->renderSamples(lead);
        const std::vector<float> across = heard->renderSamples(kOutRate / 10);
        const std::vector<float> expected = reference->renderSamples(kOutRate / 10);
        const std::vector<float> later = heard->renderSamples(kOutRate);
        ASSERT_TRUE(heard->isPlaying(voice)) << soundName(id) << " keeps looping";

        float worst = 0.0f;
        for (std::size_t i = 0; i < across.size(); ++i) worst = std::max(worst, std::abs(across[i] - expected[i]));
        EXPECT_LT(worst, 1e-4f) << soundName(id) << " is not the held track at its join";
        EXPECT_GT(test::rms(across), 0.25 * test::rms(later)) << soundName(id) << " dips at its join";
    }
}

TEST_F(SoundLibraryTest, MusicIsAMinuteOrMoreOfPitchedSoundNotNoise) {
    // The measure itself: noise scores low.
    std::vector<float> noise(SoundLibrary::kMusicRate * 5);
    unsigned state = 12345;
    for (float& s : noise) {
        state = state * 1664525u + 1013904223u;
        s = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
    ASSERT_LT(test::medianPeriodicity(noise, SoundLibrary::kMusicRate), 0.2);

    for (SoundId id : kAllSounds) {
        if (!isMusic(id)) continue;
        const auto clip = library.clip(id);
        EXPECT_GE(clip->lengthSeconds(), 60.0) << soundName(id);
        EXPECT_LE(clip->lengthSeconds(), 90.0) << soundName(id);
        EXPECT_GT(test::medianPeriodicity(samples(id), clip->sampleRate()), 0.5) << soundName(id);
    }
}

TEST_F(SoundLibraryTest, TheEngineLoopIsRichInHarmonics) {
    const auto clip = library.clip(SoundId::EngineLoop);
    const std::vector<float> x = samples(SoundId::EngineLoop);
    const double fundamental = test::energyAt(x, 60.0, clip->sampleRate());
    double overtones = 0.0;
    for (int k = 2; k <= 10; ++k) overtones += test::energyAt(x, 60.0 * k, clip->sampleRate());
    EXPECT_GT(overtones, fundamental) << "a motor, not a sine";
    EXPECT_GT(fundamental, 0.0);
}

TEST_F(SoundLibraryTest, SignalSoundsHaveTheirPitches) {
    struct Case {
        SoundId id;
        double from, to;  // seconds
        int expectedMidi;
        int otherMidi;  // the pitch that must not dominate there
    };
    const Case cases[] = {
        {SoundId::CoinPickup, 0.005, 0.07, 83, 88},       // B5 first...
        {SoundId::CoinPickup, 0.12, 0.35, 88, 83},        // ...then up to E6
        {SoundId::CheckpointChime, 0.0, 0.08, 84, 96},    // a C6 ...
        {SoundId::CheckpointChime, 0.3, 0.7, 96, 84},     // ... rising to C7
        {SoundId::CountdownBeep, 0.01, 0.12, 81, 93},     // A5
        {SoundId::CountdownFinalBeep, 0.05, 0.5, 93, 81}, // an octave above
    };
    for (const Case& c : cases) {
        const auto clip = library.clip(c.id);
        const std::vector<float> x = samples(c.id);
        const auto w = test::window(x, c.from, c.to, clip->sampleRate());
        EXPECT_GT(test::energyAt(w, test::midiHz(c.expectedMidi), clip->sampleRate()),
                  4.0 * test::energyAt(w, test::midiHz(c.otherMidi), clip->sampleRate()))
            << soundName(c.id) << " at " << c.from << " s";
    }
    EXPECT_GT(library.clip(SoundId::CountdownFinalBeep)->lengthSeconds(),
              2.0 * library.clip(SoundId::CountdownBeep)->lengthSeconds());
}

TEST_F(SoundLibraryTest, ClipsAreMadeOnceAndFoundByName) {
    EXPECT_FALSE(library.isMade(SoundId::Hit));
    const auto hit = library.clip(SoundId::Hit);
    EXPECT_TRUE(library.isMade(SoundId::Hit));
    EXPECT_EQ(library.clip(SoundId::Hit), hit) << "cached, not made again";
    EXPECT_FALSE(library.isMade(SoundId::MenuMusic)) << "nothing is made before it is asked for";

    for (SoundId id : kAllSounds) {
        ASSERT_EQ(soundByName(soundName(id)), id) << soundName(id);
    }
    EXPECT_EQ(library.clip("hit"), hit);
    EXPECT_EQ(library.clip("no such sound"), nullptr);
    EXPECT_EQ(library.clip("Hit"), nullptr) << "names match exactly";
}

}  // namespace
}  // namespace sounds
