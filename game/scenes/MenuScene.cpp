/*
 * Builds the main menu: a camera over the canyon, the panels, their sounds and the component that
 * handles going back. buildMenuScene fills one local MenuParts, and the panel builders leave in it
 * the widgets that later steps need. Only when the panels exist are those pointers handed to Menu
 * and to the sound wiring, so the order of the calls matters. parts is gone when the function
 * returns, so nothing kept by the scene may refer to it.
 */
#include "game/scenes/MenuScene.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrade.h"
#include "engine/ui/Widgets.h"
#include "game/content/sounds/SoundId.h"
#include "game/menu/AudioSystem.h"
#include "game/menu/AudioSystemSet.h"
#include "game/menu/Menu.h"
#include "game/menu/MenuBackKey.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/InterfaceClicks.h"
#include "game/ghost/Medals.h"
#include "game/scenes/LevelCourse.h"
#include "game/scenes/MenuPanels.h"
#include "game/scenes/SceneStart.h"
#include "game/scenes/Scenery.h"
#include "game/state/Wallet.h"

namespace scenes {

static_assert(Menu::kRidingSceneIndex == kGameSceneIndex, "the menu loads the riding scene by its build index");

namespace {

// Equals the sceneValue of the Music row in MenuSettingsPanels.cpp, so the slider reads 60% for
// the volume set here; change both together.
constexpr float kMenuMusicVolume = 0.6f;

void buildBackdrop(sl::Engine& engine) {
    sl::GameObject& camera = engine.createObject("MenuCamera");
    camera.transform().setPosition(sl::Vec3(20.0f, 9.0f, -30.0f));
    camera.transform().lookAt(sl::Vec3(40.0f, 4.0f, 40.0f));
    camera.addComponent<sl::Camera>().fieldOfView = 50.0f;
    camera.addComponent<sl::AudioListener>();
    buildCanyonScenery(engine, 200.0f);
    engine.createObject("MenuGrade").addComponent<sl::ColorGrade>(sl::ColorGradeKind::Colorful);
}

// A source of `category` named `name`; it plays `id` when there is a sound library.
sl::AudioSource& source(sl::Engine& engine, const Services& services, const char* name, sounds::SoundId id,
                        sl::AudioCategory category) {
    auto& s = engine.createObject(name).addComponent<sl::AudioSource>();
    s.setClip(services.clip(id));
    s.setCategory(category);
    return s;
}

// Needs the audio page built first, because it dereferences parts.audio and parts.canvas and hooks
// two of the sliders.
void wireSound(sl::Engine& engine, sl::GameObject& menuObject, const MenuParts& parts) {
    auto& music = source(engine, parts.services, "MenuMusic", sounds::SoundId::MenuMusic, sl::AudioCategory::Music);
    music.setLoop(true);
    music.setVolume(kMenuMusicVolume);
    // Heard when the player takes hold of the sound slider, at the volume it sets.
    auto& sample = source(engine, parts.services, "SoundSample", sounds::SoundId::CoinPickup, sl::AudioCategory::Sound);
    // Otherwise the coin sound would play once as the menu opens; the music keeps the default and
    // starts by itself.
    sample.setPlayOnEnable(false);
    addClickSounds(*parts.canvas, parts.services);
    sl::AudioSource* click = parts.canvas->getComponent<sl::AudioSource>();

    auto& set = menuObject.addComponent<AudioSystemSet>();
    set.MusicClip = &music;
    set.SoundClip = &sample;
    set.UISoundClip = click;
    parts.audio->MusicClip = &music;
    parts.audio->SoundClip = &sample;
    parts.audio->UISoundClip = click;
    // Weak references, so a slider that outlives its source finds null and stays silent.
    sl::WeakRef<sl::AudioSource> sampleRef(sample);
    sl::WeakRef<sl::AudioSource> clickRef(click);
    auto playOnUse = [](sl::Slider* slider, sl::WeakRef<sl::AudioSource> ref) {
        // Keeps the handler from buildAudioPage, which tells AudioSystem which slider is in use;
        // plain assignment would drop that call.
        auto previous = std::move(slider->onUseBegin);
        slider->onUseBegin = [previous, ref] {
            if (previous) previous();
            if (sl::AudioSource* s = ref.get()) s->play();
        };
    };
    playOnUse(parts.sound, sampleRef);
    playOnUse(parts.uiSound, clickRef);
}

}  // namespace

void buildMenuScene(sl::Engine& engine, const Services& services) {
    applyStoredQuality(engine);
    // The time scale belongs to the engine, so a value set by an earlier scene would still hold
    // here.
    engine.time().timeScale = 1.0f;
    // The balance as stored, for the labels built below; Menu reads it again at its start.
    Wallet(sl::storedSettings(engine)).reload();
    buildBackdrop(engine);

    sl::GameObject& menuObject = engine.createObject("Menu");
    auto& menu = menuObject.addComponent<Menu>();
    MenuParts parts;
    parts.services = services;
    parts.medals = std::make_shared<MedalBook>(levelsDirectory());
    parts.canvas = &sl::ui::createCanvas(engine, "MenuCanvas", 1);
    // In drawing order: what is built later lies on top.
    buildMainPanels(engine, menu, parts);
    buildLevelPanels(engine, menu, parts);
    buildSettingsPanels(engine, menu, parts);
    buildCoinPanel(engine, menu, parts);
    buildExitPanel(engine, menu, parts);
    buildLoadingPanel(engine, parts);

    // Copies the list as it stands, so a panel registered after this line would not reach Menu.
    menu.Panels.assign(parts.panels.begin(), parts.panels.end());
    menu.settingpanel = parts.settingpanel;
    menu.Lock = parts.lock;
    menu.Qualities = parts.qualities;
    menu.highscoretext = parts.highscoretext;
    wireSound(engine, menuObject, parts);
    menuObject.addComponent<MenuBackKey>().menu = &menu;
}

}  // namespace scenes
