// The audio page's sliders (AudioSystem) and the stored volumes at a scene's
// start (AudioSystemSet), in the menu and in the riding scene.
#include "MenuWorld.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/menu/AudioSystemSet.h"
#include "game/scenes/GameScene.h"
#include "game/state/Keys.h"

namespace {

using menutest::MenuWorld;

// Follows a volume both ways between the audio page, the sources and the stored settings. A slider
// the player has taken hold of writes its value and a flag of 1 and moves the live source, while a
// scene's start copies a stored value to the sources where its flag is exactly 1. The tests write
// settings before `open()` or `loadScene()`, because the stored volumes are read as the scene
// starts. `volumeOf` reads the source itself, so a stored value that never reached the sound would
// still fail.
float volumeOf(MenuWorld& w, const std::string& name) {
    return w.object(name).getComponent<sl::AudioSource>()->volume();
}

TEST(AudioSettings, NothingIsStoredUntilASliderIsUsedAndThenOnlyTheLastOneUsed) {
    MenuWorld w;
    Menu& menu = w.open();
    menu.settingbutons("audio");
    w.frames(5);
    // The page has been open for five frames, so a slider that wrote back the value it was merely
    // showing would have left a key by now.
    for (const FloatKey& key : {keys::Music, keys::Music00, keys::Sound, keys::Sound00, keys::UISound, keys::UISound00}) {
        EXPECT_FALSE(key.has(w.prefs())) << key.name();
    }
    EXPECT_FLOAT_EQ(w.slider("Music").value(), 0.6f);
    EXPECT_FLOAT_EQ(volumeOf(w, "MenuMusic"), 0.6f);

    sl::Slider& music = w.slider("Music");
    music.onUseBegin();  // the player takes hold of it
    music.setValue(0.0f);
    w.frames(1);
    EXPECT_EQ(keys::Music.get(w.prefs()), 0.0f);
    EXPECT_EQ(keys::Music00.get(w.prefs()), 1.0f);
    EXPECT_EQ(volumeOf(w, "MenuMusic"), 0.0f) << "the menu's music follows at once";

    sl::Slider& sound = w.slider("Sound");
    sound.onUseBegin();
    sound.setValue(0.3f);
    // The sound slider was the last one taken hold of, so this move must not reach the store:
    // Music keeps the 0.0 written earlier instead of 0.8.
    music.setValue(0.8f);  // moved without being taken hold of
    w.frames(2);
    EXPECT_FLOAT_EQ(keys::Sound.get(w.prefs()), 0.3f);
    EXPECT_EQ(keys::Sound00.get(w.prefs()), 1.0f);
    EXPECT_EQ(keys::Music.get(w.prefs()), 0.0f) << "only the slider in use is stored";
    EXPECT_FALSE(keys::UISound00.has(w.prefs()));
}

TEST(AudioSettings, StoredVolumesApplyAtTheNextStartOnlyWhereTheirFlagIsExactlyOne) {
    MenuWorld w;
    keys::Music.set(w.prefs(), 0.2f);
    keys::Music00.set(w.prefs(), 1.0f);
    keys::UISound.set(w.prefs(), 0.1f);
    keys::UISound00.set(w.prefs(), 2.0f);  // not exactly 1: ignored
    keys::Sound.set(w.prefs(), 0.4f);
    keys::Sound00.set(w.prefs(), 0.0f);
    Menu& menu = w.open();
    EXPECT_FLOAT_EQ(volumeOf(w, "MenuMusic"), 0.2f);
    menu.settingbutons("audio");
    w.frames(1);
    EXPECT_FLOAT_EQ(w.slider("Music").value(), 0.2f);
    EXPECT_FLOAT_EQ(w.slider("Sound").value(), 1.0f);
    EXPECT_FLOAT_EQ(w.slider("UISound").value(), 1.0f);
}

TEST(AudioSettings, AMutedMusicVolumeMutesEveryMusicTrackOfTheRidingSceneAtItsStart) {
    // Both passes store the same volumes and differ in the flag alone. With flag 1 the stored 0
    // must count as a real volume and not as absent; with flag 0 the tracks stay at 0.7 and the
    // bikes at 0.55, as the scene built them.
    for (const float flag : {1.0f, 0.0f}) {
        MenuWorld w;
        w.engine.registerScene("Ride", 3, [](sl::Engine& e) { scenes::buildGameScene(e, {}); });
        keys::Music.set(w.prefs(), 0.0f);
        keys::Music00.set(w.prefs(), flag);
        keys::Sound.set(w.prefs(), 0.25f);
        keys::Sound00.set(w.prefs(), flag);
        MenuStatics::LevelNo = 4;
        w.engine.loadScene("Ride");
        w.frames(1);
        for (const char* track : {"Music1", "Music2", "Music3"}) {
            EXPECT_FLOAT_EQ(volumeOf(w, track), flag == 1.0f ? 0.0f : 0.7f) << track << " flag " << flag;
        }
        for (int bike = 0; bike < 4; ++bike) {
            sl::GameObject* body = w.object("Bike" + std::to_string(bike)).findChild("Body");
            ASSERT_NE(body, nullptr);
            EXPECT_FLOAT_EQ(body->getComponent<sl::AudioSource>()->volume(), flag == 1.0f ? 0.25f : 0.55f) << bike;
        }
    }
}

TEST(AudioSettings, WithoutGameplaySetTheFurtherSourcesAreLeftAlone) {
    MenuWorld w;
    keys::Music.set(w.prefs(), 0.3f);
    keys::Music00.set(w.prefs(), 1.0f);
    keys::Sound.set(w.prefs(), 0.3f);
    keys::Sound00.set(w.prefs(), 1.0f);
    auto source = [&](const char* name) -> sl::AudioSource& {
        auto& s = w.engine.createObject(name).addComponent<sl::AudioSource>();
        s.setVolume(0.9f);
        return s;
    };
    // The second pass adds its own set and new sources at 0.9, so nothing the first pass changed
    // can satisfy it. Without `Gameplay` the main clip still goes to 0.3 and the extra ones stay
    // at 0.9.
    for (const bool gameplay : {false, true}) {
        auto& set = w.engine.createObject("Set").addComponent<AudioSystemSet>();
        set.Gameplay = gameplay;
        set.MusicClip = &source("Main");
        // Empty slots stand beside the filled ones, so the frame below also has to get past null
        // entries.
        set.MusicClipS = {&source("ExtraMusic"), nullptr};
        set.SoundClipS = {&source("ExtraSound"), nullptr, nullptr};
        w.frames(1);
        EXPECT_FLOAT_EQ(set.MusicClip->volume(), 0.3f);
        EXPECT_FLOAT_EQ(set.MusicClipS[0]->volume(), gameplay ? 0.3f : 0.9f);
        EXPECT_FLOAT_EQ(set.SoundClipS[0]->volume(), gameplay ? 0.3f : 0.9f);
    }
}

}  // namespace
