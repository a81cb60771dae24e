#include "game/scenes/MenuScene.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrade.h"
#include "engine/ui/Widgets.h"
#include "game/content/sounds/SoundLibrary.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/InterfaceClicks.h"
#include "game/scenes/SceneStart.h"
#include "game/scenes/Scenery.h"
#include "game/state/Keys.h"
#include "game/state/Wallet.h"
#include "game/state/NumberFormat.h"
#include "game/state/SharedFields.h"

namespace scenes {

namespace {

using sl::Anchor;
using sl::Vec4;

bool unlocked(sl::Prefs& prefs, int level) {
    if (level == 0 || level == 10) return true;
    return keys::lvl(level).get(prefs) == 1;
}

}  // namespace

void startLevel(sl::Engine& engine, int level) {
    MenuStatics::LevelNo = level;
    keys::CheckPoint.set(sl::storedSettings(engine), 0.0f);
    engine.loadScene(kGameSceneIndex);
}

void buildMenuScene(sl::Engine& engine) {
    applyStoredQuality(engine);
    engine.time().timeScale = 1.0f;
    sl::Prefs& prefs = sl::storedSettings(engine);
    const float balance = Wallet(prefs).reload();

    sl::GameObject& camera = engine.createObject("MenuCamera");
    camera.transform().setPosition(sl::Vec3(20.0f, 9.0f, -30.0f));
    camera.transform().lookAt(sl::Vec3(40.0f, 4.0f, 40.0f));
    camera.addComponent<sl::Camera>().fieldOfView = 50.0f;
    camera.addComponent<sl::AudioListener>();
    buildCanyonScenery(engine, 200.0f);
    engine.createObject("classic").addComponent<sl::ColorGrade>(sl::ColorGradeKind::Colorful);
    if (auto* library = engine.findSystem<sounds::SoundLibrary>()) {
        auto& music = engine.createObject("MenuMusic").addComponent<sl::AudioSource>();
        music.setClip(library->clip(sounds::SoundId::MenuMusic));
        music.setLoop(true);
        music.setCategory(sl::AudioCategory::Music);
        music.setVolume(0.6f);
    }

    sl::GameObject& canvas = sl::ui::createCanvas(engine, "MenuCanvas", 1);
    sl::ui::createLabel(engine, canvas, "Title", "STUNTLINE", {Anchor::Top, {0, -14}, {900, 110}}, 92)
        .setColor(Vec4(1.0f, 0.8f, 0.2f, 1.0f));
    sl::ui::createImage(engine, canvas, "CoinIcon", {Anchor::TopLeft, {30, -30}, {50, 50}}, Vec4(1.0f, 0.8f, 0.15f, 1.0f), 25);
    sl::ui::createLabel(engine, canvas, "Coins", formatGeneral(balance),
                        {Anchor::TopLeft, {92, -28}, {300, 56}}, 44)
        .setAlignment(sl::HorizontalAlign::Left, sl::VerticalAlign::Middle);

    const char* groups[2] = {"CANYON", "YARD"};
    for (int g = 0; g < 2; ++g) {
        const float top = 190.0f - g * 235.0f;  // canvas units above the centre
        sl::ui::createLabel(engine, canvas, std::string("Group") + groups[g], groups[g], {Anchor::Centre, {0, top}, {400, 48}}, 38);
        for (int i = 0; i < 10; ++i) {
            const int level = g * 10 + i;
            const bool open = unlocked(prefs, level);
            const float x = -480.0f + (i % 5) * 240.0f;
            const float y = top - 70.0f - (i / 5) * 92.0f;
            sl::Button& b = sl::ui::createButton(engine, canvas, "Level" + std::to_string(level), std::to_string(level + 1),
                                                 {Anchor::Centre, {x, y}, {210, 80}},
                                                 open ? sl::ui::Palette::kButton : Vec4(0.3f, 0.32f, 0.36f, 0.85f));
            b.setInteractable(open);
            sl::Engine* e = &engine;
            b.onClick = [e, level] { startLevel(*e, level); };
        }
    }
    sl::Button& quit = sl::ui::createButton(engine, canvas, "Exit", "EXIT", {Anchor::BottomRight, {-30, 30}, {180, 70}},
                                            Vec4(0.3f, 0.32f, 0.36f, 1.0f));
    sl::Engine* e = &engine;
    quit.onClick = [e] { e->requestQuit(); };
    addClickSounds(engine, canvas);
}

}  // namespace scenes
