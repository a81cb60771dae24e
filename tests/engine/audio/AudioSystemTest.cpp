// The mixer through its voice interface, rendered by the loopback device: pitch,
// volume, category volumes, linear roll-off and left/right placement, when one-shot
// sounds end, and how the bounded voice pool is shared. Then the same play-state
// rules without a device.
#include "engine/audio/AudioSystem.h"

#include "tests/engine/audio/AudioTestSupport.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

using test::kRate;

// Plays `settings` for half a second, skipping the first 50 ms, and returns it.
std::vector<float> renderVoice(AudioSystem& audio, const AudioClipPtr& clip, const PlaybackSettings& settings) {
    // The handle is dropped, so the voice cannot be stopped afterwards. Callers pass a freshly
    // created system and looping settings: a second call on the same system would mix the earlier
    // voice into the result.
    audio.play(clip, settings);
    audio.renderSamples(kRate / 20);
    return audio.renderSamples(kRate / 2);
}

// Keeps the defaults apart from the loop flag, so a tone lasts however long a test renders.
PlaybackSettings looping() {
    PlaybackSettings s;
    s.loop = true;
    return s;
}

TEST(AudioSystemMix, PitchMultipliesTheFrequency) {
    // 440 Hz for 1 s is a whole number of cycles, so the loop joins without a jump that could add
    // a false crossing or disturb the level.
    const auto clip = test::sineClip(440.0, 1.0);
    for (float pitch : {0.5f, 1.0f, 1.5f, 1.8f}) {
        // A new system for each pitch, because the looping voice of the previous pass would still
        // be sounding in a shared one.
        auto audio = test::loopbackOrNull();
        SL_REQUIRE_LOOPBACK(audio);
        PlaybackSettings settings = looping();
        settings.pitch = pitch;
        // One channel is measured because interleaved data holds two samples per frame: with equal
        // channels it would look twice as long and read half the frequency. Over half a second one
        // crossing is worth 1 Hz, so the 1% tolerance (2.2 Hz at pitch 0.5, 6.6 Hz at pitch 1.5)
        // leaves room for a miscounted edge.
        const auto left = test::split(renderVoice(*audio, clip, settings)).left;
        EXPECT_NEAR(test::zeroCrossingHz(left), 440.0 * pitch, 440.0 * pitch * 0.01) << "pitch " << pitch;
    }
}

TEST(AudioSystemMix, VolumeAndCategoryVolumeScaleTheLevel) {
    const auto clip = test::sineClip(440.0, 1.0);
    auto reference = test::loopbackOrNull();
    SL_REQUIRE_LOOPBACK(reference);
    // Levels are compared as ratios to this one, which cancels the tone's amplitude and any fixed
    // gain of the mixer.
    const double full = test::stereoRms(renderVoice(*reference, clip, looping()));
    // An assertion rather than an expectation, since a silent reference would make every ratio
    // below meaningless.
    ASSERT_GT(full, 0.1);

    struct Case {
        float volume;
        float soundCategory;
        float musicCategory;
        double expectedRatio;
    };
    const Case cases[] = {
        {0.5f, 1.0f, 1.0f, 0.5},  {0.0f, 1.0f, 1.0f, 0.0},   // source volume
        {1.0f, 0.25f, 1.0f, 0.25}, {1.0f, 0.0f, 1.0f, 0.0},  // its own category
        {0.5f, 0.5f, 1.0f, 0.25},  {1.0f, 1.0f, 0.0f, 1.0},  // volumes multiply; other categories do nothing
    };
    for (const Case& c : cases) {
        auto audio = test::loopbackOrNull();
        PlaybackSettings settings = looping();
        settings.volume = c.volume;
        settings.category = AudioCategory::Sound;
        audio->play(clip, settings);
        // Category volumes change a sound that is already playing.
        audio->renderSamples(kRate / 20);
        audio->setCategoryVolume(AudioCategory::Sound, c.soundCategory);
        audio->setCategoryVolume(AudioCategory::Music, c.musicCategory);
        // Dropped, so that the measured half second does not include the change of volume itself.
        audio->renderSamples(kRate / 20);
        const double level = test::stereoRms(audio->renderSamples(kRate / 2));
        EXPECT_NEAR(level / full, c.expectedRatio, 0.01)
            << "volume " << c.volume << ", sound " << c.soundCategory << ", music " << c.musicCategory;
    }
}

TEST(AudioSystemMix, MutingSilencesPlayingAndNewSoundsUntilUnmuted) {
    const auto clip = test::sineClip(440.0, 1.0);
    auto audio = test::loopbackOrNull();
    SL_REQUIRE_LOOPBACK(audio);
    audio->play(clip, looping());
    audio->renderSamples(kRate / 20);
    // Level of one voice, the yardstick for the two voices heard after unmuting.
    const double full = test::stereoRms(audio->renderSamples(kRate / 4));
    ASSERT_GT(full, 0.1);
    audio->setMuted(true);
    audio->play(clip, looping());  // started under the mute
    audio->renderSamples(kRate / 20);
    // Exactly zero, not merely quiet: the RMS sums squares, so a single non-zero sample left after
    // the discarded 50 ms fails this.
    EXPECT_EQ(test::stereoRms(audio->renderSamples(kRate / 4)), 0.0);
    EXPECT_EQ(audio->playingVoiceCount(), 2);  // unheard, still playing
    audio->setMuted(false);
    audio->renderSamples(kRate / 20);
    // The second voice started 2205 + 11025 = 13230 frames (0.3 s) after the first, which is 132
    // whole cycles of 440 Hz. The two are therefore in phase and add up to about twice the level,
    // while one voice alone would stay near 1.0 and fail. Changing the render lengths before the
    // second play can put them out of phase and break this check.
    EXPECT_GT(test::stereoRms(audio->renderSamples(kRate / 4)), full * 1.5);  // both heard again
}

TEST(AudioSystemMix, SpatialSoundsFadeLinearlyFromMinToMaxDistance) {
    const auto clip = test::sineClip(440.0, 1.0);
    // Uses its system without a null check: the skip macro returns no value, so it cannot stand
    // inside a lambda that returns a double. The probe below must therefore run before the first
    // call.
    auto levelAt = [&](float distance) {
        auto audio = test::loopbackOrNull();
        PlaybackSettings settings = looping();
        settings.spatial = true;
        settings.minDistance = 2.0f;
        settings.maxDistance = 10.0f;
        settings.position = Vec3(0.0f, 0.0f, distance);  // straight ahead of the default listener
        return test::stereoRms(renderVoice(*audio, clip, settings));
    };
    auto probe = test::loopbackOrNull();
    SL_REQUIRE_LOOPBACK(probe);
    const double atMin = levelAt(2.0f);
    ASSERT_GT(atMin, 0.1);
    struct Case {
        float distance;
        double expectedRatio;
    };
    // Between the two distances the expected ratio is (max - d) / (max - min): at 4 m, (10 - 4) /
    // 8 = 0.75. Nearer than the minimum it stays at 1, and beyond the maximum it stays at 0, which
    // the 1 m and 25 m cases check.
    for (const Case& c : {Case{1.0f, 1.0}, Case{4.0f, 0.75}, Case{6.0f, 0.5}, Case{8.0f, 0.25}, Case{10.0f, 0.0},
                          Case{25.0f, 0.0}}) {
        EXPECT_NEAR(levelAt(c.distance) / atMin, c.expectedRatio, 0.02) << "at " << c.distance << " m";
    }
}

TEST(AudioSystemMix, ASoundToTheListenersRightIsLouderOnTheRight) {
    const auto clip = test::sineClip(440.0, 1.0);
    struct Case {
        Vec3 listenerForward;
        bool rightLouder;
    };
    // The world is left-handed: facing +z, +x is on the right; turned round, on the left.
    for (const Case& c : {Case{Vec3(0, 0, 1), true}, Case{Vec3(0, 0, -1), false}}) {
        auto audio = test::loopbackOrNull();
        SL_REQUIRE_LOOPBACK(audio);
        audio->setListener(Vec3(0.0f), c.listenerForward, Vec3(0, 1, 0));
        PlaybackSettings settings = looping();
        settings.spatial = true;
        // With this range the linear roll-off at 3 m is (100 - 3) / 99, about 0.98, so distance
        // hardly lowers the level and placement decides the difference between the channels.
        settings.minDistance = 1.0f;
        settings.maxDistance = 100.0f;
        settings.position = Vec3(3.0f, 0.0f, 0.0f);
        const auto stereo = test::split(renderVoice(*audio, clip, settings));
        const double left = test::rms(stereo.left), right = test::rms(stereo.right);
        // Together the two checks demand a factor of two on the expected side. Equal channels
        // would make both comparisons false, and one of the checks would fail whichever way the
        // listener faces.
        EXPECT_EQ(right > 2.0 * left, c.rightLouder) << "left " << left << ", right " << right;
        EXPECT_EQ(left > 2.0 * right, !c.rightLouder) << "left " << left << ", right " << right;
    }
}

TEST(AudioSystemMix, Int16ClipsSoundLikeTheirFloatTwins) {
    const auto floats = test::sineClip(440.0, 1.0);
    std::vector<std::int16_t> ints(floats->frameCount());
    // The tone peaks at 0.5, so the scaled values stay near 16383 and cannot overflow. The cast
    // drops the fraction, an error of less than one step, far inside the 1% allowed below.
    for (size_t i = 0; i < ints.size(); ++i) ints[i] = static_cast<std::int16_t>(floats->floatSamples()[i] * 32767.0f);
    const auto int16Clip = AudioClip::fromInt16("sine16", kRate, std::move(ints));

    auto a = test::loopbackOrNull();
    SL_REQUIRE_LOOPBACK(a);
    auto b = test::loopbackOrNull();
    const double floatLevel = test::stereoRms(renderVoice(*a, floats, looping()));
    const double intLevel = test::stereoRms(renderVoice(*b, int16Clip, looping()));
    EXPECT_NEAR(intLevel / floatLevel, 1.0, 0.01);
}

TEST(AudioSystemPlayState, AOneShotEndsWhenItsClipHasPlayedAtItsPitch) {
    const auto clip = test::sineClip(440.0, 0.25);  // 11025 frames
    struct Case {
        float pitch;
        bool loop;
        int framesStillPlaying;  // rendered frames after which it must still play
        int framesEnded;         // ...and after which it must have ended (-1: never)
    };
    // The limits bracket the clip's length in output frames: 11025 at pitch 1, and 11025 / 2 =
    // 5512.5 at pitch 2. The gaps on either side leave room for the mixer to notice the end a
    // little late.
    const Case cases[] = {
        {1.0f, false, 10900, 11200},
        {2.0f, false, 5400, 5600},
        {1.0f, true, 10900, -1},
    };
    for (const Case& c : cases) {
        auto audio = test::loopbackOrNull();
        SL_REQUIRE_LOOPBACK(audio);
        PlaybackSettings settings;
        settings.pitch = c.pitch;
        settings.loop = c.loop;
        const VoiceHandle voice = audio->play(clip, settings);
        audio->renderSamples(c.framesStillPlaying);
        EXPECT_TRUE(audio->isPlaying(voice)) << "pitch " << c.pitch;
        // Renders just the remainder, so the total since the start equals framesEnded. The loop
        // gets 88200 frames in all, eight times the clip's length, and must still be playing.
        audio->renderSamples((c.framesEnded < 0 ? kRate * 2 : c.framesEnded) - c.framesStillPlaying);
        EXPECT_EQ(audio->isPlaying(voice), c.framesEnded < 0) << "pitch " << c.pitch << ", loop " << c.loop;
    }
}

TEST(AudioSystemPlayState, NothingToPlayGivesNoVoice) {
    // Silent mode needs no loopback device, so this test runs without the skip check.
    auto audio = AudioSystem::create(AudioSystem::Mode::Silent);
    EXPECT_FALSE(audio->play(nullptr, {}).valid());
    EXPECT_FALSE(audio->play(AudioClip::fromFloats("empty", kRate, {}), {}).valid());
    // A rate of zero is refused when the clip is made: the returned pointer is null, so there is
    // no clip to play.
    EXPECT_FALSE(AudioClip::fromFloats("bad rate", 0, {0.0f}));
}

TEST(AudioSystemVoicePool, AFullPoolCutsTheOldestOneShotAndSparesLoops) {
    const auto clip = test::sineClip(440.0, 1.0);
    auto audio = test::loopbackOrNull(4);
    SL_REQUIRE_LOOPBACK(audio);
    ASSERT_EQ(audio->voiceCount(), 4);

    // The order of the plays is what is tested. loopA is the oldest voice of all and oldShot the
    // oldest one-shot, so cutting simply by age would end the wrong sound. Nothing is rendered
    // before the fifth play, so no voice can have finished and freed itself.
    const VoiceHandle loopA = audio->play(clip, looping());
    const VoiceHandle oldShot = audio->play(clip, {});
    const VoiceHandle loopB = audio->play(clip, looping());
    const VoiceHandle newShot = audio->play(clip, {});
    const VoiceHandle extra = audio->play(clip, {});
    EXPECT_TRUE(audio->isPlaying(extra));
    EXPECT_FALSE(audio->isPlaying(oldShot)) << "the oldest one-shot makes room";
    EXPECT_TRUE(audio->isPlaying(newShot));
    EXPECT_TRUE(audio->isPlaying(loopA));
    EXPECT_TRUE(audio->isPlaying(loopB));
    EXPECT_EQ(audio->playingVoiceCount(), 4);

    // A stale handle must not reach the sound that took its voice.
    audio->stop(oldShot);
    audio->update(oldShot, PlaybackSettings{.volume = 0.0f});
    EXPECT_TRUE(audio->isPlaying(extra));
    EXPECT_GT(test::stereoRms(audio->renderSamples(kRate / 10)), 0.1);
}

TEST(AudioSystemVoicePool, WhenEveryVoiceLoopsTheOldestLoopGoes) {
    const auto clip = test::sineClip(440.0, 1.0);
    auto audio = test::loopbackOrNull(2);
    SL_REQUIRE_LOOPBACK(audio);
    const VoiceHandle first = audio->play(clip, looping());
    const VoiceHandle second = audio->play(clip, looping());
    // With no one-shot to cut, the new sound still gets a voice rather than being refused, at the
    // expense of the loop started first.
    const VoiceHandle third = audio->play(clip, looping());
    EXPECT_FALSE(audio->isPlaying(first));
    EXPECT_TRUE(audio->isPlaying(second));
    EXPECT_TRUE(audio->isPlaying(third));
}

TEST(AudioSystemVoicePool, FinishedVoicesAreReusedWithoutCuttingAnything) {
    // About 2205 frames long, half of the 4410 rendered after each play, so every shot is over
    // before the next one starts.
    const auto shortClip = test::sineClip(440.0, 0.05);
    const auto longClip = test::sineClip(440.0, 1.0);
    auto audio = test::loopbackOrNull(2);
    SL_REQUIRE_LOOPBACK(audio);
    const VoiceHandle music = audio->play(longClip, looping());
    // The music holds one of the two voices, so all twenty shots have to pass through the other.
    // Taking the music's voice even once would fail the final check.
    for (int i = 0; i < 20; ++i) {
        const VoiceHandle shot = audio->play(shortClip, {});
        EXPECT_TRUE(audio->isPlaying(shot)) << "play " << i;
        audio->renderSamples(kRate / 10);  // the shot ends
        EXPECT_FALSE(audio->isPlaying(shot));
    }
    EXPECT_TRUE(audio->isPlaying(music));
}

// Without a device the voices keep the same play state, driven by real time.
class AudioSystemWithoutDevice : public ::testing::TestWithParam<AudioSystem::Mode> {
protected:
    // The Device run depends on create() falling back to a silent system when the open fails, so
    // both parameters can share the same expectations. A name that matched a real device would
    // defeat that run.
    std::unique_ptr<AudioSystem> make() {
        AudioSystem::Options options;
        options.deviceName = "stuntline test: no such device";  // Device mode must fail to open it
        return AudioSystem::create(GetParam(), options);
    }
};

TEST_P(AudioSystemWithoutDevice, RunsSilentButKeepsPlayState) {
    auto audio = make();
    EXPECT_EQ(audio->mode(), AudioSystem::Mode::Silent);
    // A silent system returns no samples at all, rather than 100 frames of zeros.
    EXPECT_TRUE(audio->renderSamples(100).empty());

    const auto clip = test::sineClip(440.0, 0.5);
    const VoiceHandle oneShot = audio->play(clip, {});
    const VoiceHandle fast = audio->play(clip, PlaybackSettings{.pitch = 2.0f});
    const VoiceHandle loop = audio->play(clip, looping());
    audio->setListener(Vec3(1.0f), Vec3(0, 0, 1), Vec3(0, 1, 0));
    audio->setCategoryVolume(AudioCategory::Sound, 0.0f);  // muted still plays
    EXPECT_TRUE(audio->isPlaying(oneShot));

    // The test supplies the elapsed seconds itself. The steps add up to 0.2, 0.3 and 0.55 s: the
    // pitch 2 voice ends between the first two, and the normal one, 0.5 s long, between the last
    // two.
    audio->advanceSilentVoices(0.2);
    EXPECT_TRUE(audio->isPlaying(fast));
    audio->advanceSilentVoices(0.1);
    EXPECT_FALSE(audio->isPlaying(fast)) << "pitch 2 plays the 0.5 s clip in 0.25 s";
    EXPECT_TRUE(audio->isPlaying(oneShot));
    audio->advanceSilentVoices(0.25);
    EXPECT_FALSE(audio->isPlaying(oneShot));
    // At 0.55 s the loop has passed its clip's end and wrapped, so it takes the stop below to end
    // it, with no further advance needed.
    EXPECT_TRUE(audio->isPlaying(loop));
    audio->stop(loop);
    EXPECT_FALSE(audio->isPlaying(loop));
}

INSTANTIATE_TEST_SUITE_P(Modes, AudioSystemWithoutDevice,
                         ::testing::Values(AudioSystem::Mode::Silent, AudioSystem::Mode::Device),
                         [](const auto& info) {
                             // Gives the two runs readable names in the test output instead of
                             // indices. GoogleTest requires such names to be unique and free of
                             // spaces and punctuation.
                             return info.param == AudioSystem::Mode::Silent ? "Silent" : "DeviceThatFailsToOpen";
                         });

}  // namespace
}  // namespace sl
