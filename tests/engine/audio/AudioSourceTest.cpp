// AudioSource and AudioListener as the game uses them, through engine frames: a
// source that plays when its object is activated, stops when disabled or
// destroyed, follows its object, is heard from the listener on the camera, keeps
// its pitch while the game is paused, and keeps an honest play state with no
// device and with no audio system at all.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

#include "tests/engine/audio/AudioTestSupport.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

using test::kRate;
constexpr float kFrame = 1.0f / 60.0f;

// Two clocks run side by side here: engine.frame() moves the game and carries the state of sources
// and listener to the mixer, while sound time advances only as samples are rendered. A test that
// changes something therefore runs a frame first and listens afterwards.
class AudioSourceLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        auto system = test::loopbackOrNull();
        // Has to come before the move, which hands the system to the engine and leaves `system`
        // empty.
        SL_REQUIRE_LOOPBACK(system);
        audio = &engine.addSystem(std::move(system));
    }

    // Playing on enable is switched off so that each test chooses when the sound starts. The
    // default clip loops, so it does not run out while a test takes several levels one after
    // another.
    AudioSource& addSource(GameObject& object, float seconds = 1.0f, bool loop = true) {
        auto& source = object.addComponent<AudioSource>();
        source.setPlayOnEnable(false);
        source.setClip(test::sineClip(440.0, seconds));
        source.setLoop(loop);
        return source;
    }

    // One frame, then the next ~0.1 s of output.
    double levelAfterFrame() {
        // Must precede the rendering, so that a new position, volume or state has reached the
        // voice before the level is taken.
        engine.frame(kFrame);
        audio->renderSamples(kRate / 50);  // past the mixer's gain fade
        // A tenth of a second holds 44 whole periods of the 440 Hz tone, so the level does not
        // depend on where in a period the window begins.
        return test::stereoRms(audio->renderSamples(kRate / 10));
    }

    Engine engine;
    // Borrowed: the engine owns the system, so this pointer is good for as long as `engine` lives.
    AudioSystem* audio = nullptr;
};

// isPlaying() answers at once after each change, with no frame in between; the output is then
// checked one frame later. The limits lie far apart, above 0.1 for sound and below 0.0001 for
// silence, so rounding in the mixer cannot blur them.
TEST_F(AudioSourceLoopback, PlaysWhenItsObjectIsActivatedAndStopsWhenDisabledOrDestroyed) {
    GameObject& coin = engine.createObject("coin");
    coin.setActive(false);
    AudioSource& source = addSource(coin);
    // The object is inactive, so setting this must not start the sound; the activation below does.
    source.setPlayOnEnable(true);
    EXPECT_FALSE(source.isPlaying());

    coin.setActive(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(levelAfterFrame(), 0.1);

    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_LT(levelAfterFrame(), 1e-4);

    source.setEnabled(true);  // enabled again: plays again
    EXPECT_TRUE(source.isPlaying());
    coin.setActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_LT(levelAfterFrame(), 1e-4);

    coin.setActive(true);
    EXPECT_GT(levelAfterFrame(), 0.1);
    coin.destroy();
    EXPECT_LT(levelAfterFrame(), 1e-4);
    // The system is asked instead of `source`, which refers into the destroyed object and must not
    // be used after the frame above.
    EXPECT_EQ(audio->playingVoiceCount(), 0);
}

TEST_F(AudioSourceLoopback, WithoutPlayOnEnableItWaitsForPlay) {
    GameObject& rider = engine.createObject("rider");
    // Inactive while the source is set up, so the activation two lines below happens with the clip
    // in place and only the play-on-enable setting holds the sound back.
    rider.setActive(false);
    AudioSource& crack = addSource(rider, 0.5f, false);
    rider.setActive(true);
    EXPECT_FALSE(crack.isPlaying());
    crack.play();
    EXPECT_TRUE(crack.isPlaying());

    // A disabled source refuses to play.
    crack.setEnabled(false);
    crack.play();
    EXPECT_FALSE(crack.isPlaying());
}

// The levels are compared as ratios to the first one, so the test depends neither on the clip's
// amplitude nor on the mixer's overall gain.
TEST_F(AudioSourceLoopback, ChangesApplyToTheSoundThatIsPlaying) {
    GameObject& music = engine.createObject("music");
    AudioSource& source = addSource(music);
    source.setCategory(AudioCategory::Music);
    source.play();
    const double full = levelAfterFrame();
    ASSERT_GT(full, 0.1);

    source.setVolume(0.5f);
    EXPECT_NEAR(levelAfterFrame() / full, 0.5, 0.01);
    audio->setCategoryVolume(AudioCategory::Music, 0.0f);
    EXPECT_LT(levelAfterFrame(), 1e-4);
    EXPECT_TRUE(source.isPlaying()) << "muted music keeps playing";
    audio->setCategoryVolume(AudioCategory::Music, 1.0f);

    // The new clip does not start by itself either: the source stays stopped until it is played
    // again.
    source.setClip(test::sineClip(880.0, 1.0));
    EXPECT_FALSE(source.isPlaying()) << "a new clip stops the old one";
}

// Between the distances 1 and 20 the gain is (20 - d) / 19. At 10.5 that is 9.5 / 19 = 0.5, and at
// 30 the sound is past its range. With the camera at 29 the bike is 1 away again, at the near
// distance, so the full level returns.
TEST_F(AudioSourceLoopback, ASpatialSourceFollowsItsObjectAndTheListenerFollowsTheCamera) {
    GameObject& camera = engine.createObject("camera");
    camera.addComponent<AudioListener>();
    GameObject& bike = engine.createObject("bike");
    AudioSource& engineSound = addSource(bike);
    engineSound.setSpatial(true);
    engineSound.setDistances(1.0f, 20.0f);
    engineSound.play();
    const double near = levelAfterFrame();
    ASSERT_GT(near, 0.1);

    bike.transform().setPosition(Vec3(0.0f, 0.0f, 10.5f));  // halfway along the fade
    EXPECT_NEAR(levelAfterFrame() / near, 0.5, 0.03);
    bike.transform().setPosition(Vec3(0.0f, 0.0f, 30.0f));
    EXPECT_LT(levelAfterFrame(), 1e-4);

    camera.transform().setPosition(Vec3(0.0f, 0.0f, 29.0f));  // the camera catches up
    EXPECT_NEAR(levelAfterFrame() / near, 1.0, 0.03);

    // Left and right come from the camera's facing.
    bike.transform().setPosition(Vec3(3.0f, 0.0f, 29.0f));
    engine.frame(kFrame);
    auto stereo = test::split(audio->renderSamples(kRate / 10));
    EXPECT_GT(test::rms(stereo.right), 2.0 * test::rms(stereo.left));
    // Half a turn about the vertical axis puts +x on the camera's left while the distance stays 3,
    // so only the balance between the channels changes.
    camera.transform().setEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    engine.frame(kFrame);
    // Dropped because the mixer is still fading from the old balance, in which the right channel
    // was the louder.
    audio->renderSamples(kRate / 50);
    stereo = test::split(audio->renderSamples(kRate / 10));
    EXPECT_GT(test::rms(stereo.left), 2.0 * test::rms(stereo.right));
}

// 440 Hz at pitch 1.5 is 660 Hz, checked to within one percent. If the time scale of 0.01 reached
// the pitch, the tone would drop to about 6.6 Hz. Three frames give the source the chance to pick
// up the changed scale before anything is rendered.
TEST_F(AudioSourceLoopback, APausedGameKeepsThePitch) {
    GameObject& bike = engine.createObject("bike");
    AudioSource& engineSound = addSource(bike);
    engineSound.setPitch(1.5f);
    engineSound.play();
    engine.time().timeScale = 0.01f;
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    const auto left = test::split(audio->renderSamples(kRate / 2)).left;
    EXPECT_NEAR(test::zeroCrossingHz(left), 660.0, 6.6);
}

// Without sound the same source still ends on time, in real (unscaled) time.
enum class NoSound { SilentSystem, FailingDevice, NoSystem };

class AudioSourceWithoutSound : public ::testing::TestWithParam<NoSound> {
protected:
    // NoSystem matches neither condition, so the engine is left without any audio system and the
    // source has to keep its play state alone. The device name is made up so that opening it fails
    // on any machine.
    void SetUp() override {
        AudioSystem::Options options;
        options.deviceName = "stuntline test: no such device";
        if (GetParam() == NoSound::SilentSystem) engine.addSystem(AudioSystem::create(AudioSystem::Mode::Silent));
        if (GetParam() == NoSound::FailingDevice) {
            engine.addSystem(AudioSystem::create(AudioSystem::Mode::Device, options));
        }
    }
    Engine engine;
};

// The clip lasts 0.5 s, or 30 frames of real time, and the checks lie three frames to either side
// of its end. In scaled time 33 frames would be only 0.0055 s, and the one-shot would still be
// playing. The looping source beside it shows that the end comes from the clip running out and not
// from the object.
TEST_P(AudioSourceWithoutSound, AOneShotEndsAfterItsClipsLength) {
    GameObject& rider = engine.createObject("rider");
    auto& crack = rider.addComponent<AudioSource>();
    crack.setPlayOnEnable(false);
    crack.setClip(test::sineClip(440.0, 0.5));
    auto& cheer = rider.addComponent<AudioSource>();
    cheer.setPlayOnEnable(false);
    cheer.setClip(test::sineClip(440.0, 0.5));
    cheer.setLoop(true);

    engine.time().timeScale = 0.01f;  // paused: sounds still run in real time
    crack.play();
    cheer.play();
    for (int i = 0; i < 27; ++i) engine.frame(kFrame);  // 0.45 s
    EXPECT_TRUE(crack.isPlaying());
    for (int i = 0; i < 6; ++i) engine.frame(kFrame);  // 0.55 s
    EXPECT_FALSE(crack.isPlaying());
    EXPECT_TRUE(cheer.isPlaying());

    crack.play();
    EXPECT_TRUE(crack.isPlaying()) << "it can be played again";
    // Both sources sit on this object, so one deactivation has to stop the fresh one-shot and the
    // loop together.
    rider.setActive(false);
    EXPECT_FALSE(crack.isPlaying());
    EXPECT_FALSE(cheer.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Setups, AudioSourceWithoutSound,
                         ::testing::Values(NoSound::SilentSystem, NoSound::FailingDevice, NoSound::NoSystem),
                         [](const auto& info) {
                             switch (info.param) {
                                 case NoSound::SilentSystem: return "SilentSystem";
                                 case NoSound::FailingDevice: return "FailingDevice";
                                 case NoSound::NoSystem: return "NoSystem";
                             }
                             // The switch returns for each enumerator; this line only gives the
                             // function a value for a number outside the enum.
                             return "";
                         });

}  // namespace
}  // namespace sl
