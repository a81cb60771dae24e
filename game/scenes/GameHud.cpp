#include "game/scenes/GameHud.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Widgets.h"
#include "game/content/sounds/SoundLibrary.h"
#include "game/controls/buttonsetGamePlay.h"
#include "game/riding/Gameplay.h"
#include "game/riding/GameplayAds.h"
#include "game/riding/GameplayLock.h"
#include "game/riding/RunButtons.h"
#include "game/riding/Targets.h"
#include "game/riding/failcompleteCoins.h"
#include "game/riding/timer.h"
#include "game/scenes/HideAfter.h"
#include "game/scenes/InterfaceClicks.h"
#include "game/state/NumberFormat.h"
#include "game/state/SharedFields.h"

namespace scenes {

namespace {

using sl::Anchor;
using sl::Vec2;
using sl::Vec4;
using sl::ui::Box;

constexpr Vec4 kGreen{0.25f, 0.72f, 0.32f, 1.0f};
constexpr Vec4 kBlue{0.2f, 0.48f, 0.9f, 1.0f};
constexpr Vec4 kRed{0.86f, 0.26f, 0.22f, 1.0f};
constexpr Vec4 kGrey{0.3f, 0.33f, 0.38f, 1.0f};
constexpr Vec4 kGold{1.0f, 0.8f, 0.15f, 1.0f};

sl::Button& panelButton(sl::Engine& e, sl::GameObject& panel, const char* name, const char* label, const Box& box,
                        Gameplay& gameplay, Vec4 colour = sl::ui::Palette::kButton) {
    sl::Button& b = sl::ui::createButton(e, panel, name, label, box, colour);
    linkPanelButton(b, gameplay);
    return b;
}

// A coin badge with its number, top-left of the overlay.
sl::Text& coinBadge(sl::Engine& e, sl::GameObject& parent, const char* name, const char* caption, float y) {
    sl::ui::createImage(e, parent, std::string(name) + "Back", {Anchor::TopLeft, {20, y}, {300, 62}},
                        Vec4(0.05f, 0.06f, 0.09f, 0.55f), 31.0f);
    sl::ui::createImage(e, parent, std::string(name) + "Icon", {Anchor::TopLeft, {30, y - 8}, {46, 46}}, kGold, 23.0f);
    sl::ui::createLabel(e, parent, std::string(name) + "Caption", caption, {Anchor::TopLeft, {84, y - 2}, {90, 24}}, 18);
    sl::Text& value = sl::ui::createLabel(e, parent, name, "0", {Anchor::TopLeft, {84, y - 20}, {230, 44}}, 38);
    value.setAlignment(sl::HorizontalAlign::Left, sl::VerticalAlign::Middle);
    return value;
}

sl::GameObject& buildOverlay(sl::Engine& e, Gameplay& gameplay, GameHud& hud) {
    sl::GameObject& canvasObject = sl::ui::createCanvas(e, "GameplayCanvas", 1);
    canvasObject.getComponent<sl::Canvas>()->setNavigable(false);
    hud.gameplayCanvas = &canvasObject;

    hud.highscoretext = &coinBadge(e, canvasObject, "highscoretext", "BANK", -16);
    hud.runCoins = &coinBadge(e, canvasObject, "Coins", "TOTAL", -86);
    const std::string balance = formatGeneral(GameplayStatics::s);
    hud.highscoretext->setText(balance);
    hud.runCoins->setText(balance);

    sl::ui::createImage(e, canvasObject, "ClockBack", {Anchor::Top, {0, -16}, {200, 70}}, Vec4(0.05f, 0.06f, 0.09f, 0.55f),
                        35.0f);
    sl::Text& clock = sl::ui::createLabel(e, canvasObject, "Clock", "1.0", {Anchor::Top, {0, -20}, {200, 62}}, 48);
    clock.gameObject().addComponent<timer>();

    // The nine driving buttons, hidden until the rider is on the bike.
    sl::GameObject& controls = sl::ui::createElement(e, canvasObject, "ControllerCanvas", {Anchor::Stretch, {0, 0}, {0, 0}});
    hud.controllerCanvas = &controls;
    struct DrivingButton {
        const char* name;
        const char* label;
        Box box;
        Vec4 colour;
    };
    const DrivingButton layout9[9] = {
        {"LeanBackButton", "<", {Anchor::BottomLeft, {40, 40}, {150, 150}}, kBlue},
        {"LeanForwardButton", ">", {Anchor::BottomLeft, {210, 40}, {150, 150}}, kBlue},
        {"ThrottleButton", "GO", {Anchor::BottomRight, {-40, 40}, {160, 160}}, kGreen},
        {"BrakeButton", "STOP", {Anchor::BottomRight, {-220, 40}, {140, 140}}, kRed},
        {"JumpButton", "JUMP", {Anchor::BottomRight, {-110, 220}, {130, 110}}, sl::ui::Palette::kButton},
        {"ForwardButton", ">>", {Anchor::BottomLeft, {380, 40}, {110, 90}}, kGrey},
        {"ReverseButton", "<<", {Anchor::BottomLeft, {380, 150}, {110, 90}}, kGrey},
        {"Pause", "II", {Anchor::TopRight, {-24, -20}, {88, 88}}, kGrey},
        {"Restart", "R", {Anchor::TopRight, {-124, -20}, {88, 88}}, kGrey},
    };
    std::array<sl::Button*, 9> b{};
    for (int k = 0; k < 9; ++k) {
        b[k] = &sl::ui::createButton(e, controls, layout9[k].name, layout9[k].label, layout9[k].box, layout9[k].colour);
        hud.drivingButtons[k] = &b[k]->gameObject();
    }
    linkHeldButton(*b[0], gameplay, &Gameplay::LeftDown, &Gameplay::LeftUp);
    linkHeldButton(*b[1], gameplay, &Gameplay::RightDown, &Gameplay::RightUp);
    linkHeldButton(*b[2], gameplay, &Gameplay::RaceDown, &Gameplay::RaceUp);
    linkHeldButton(*b[3], gameplay, &Gameplay::BrakeDown, &Gameplay::BrakeUp);
    linkClickButton(*b[4], gameplay, &Gameplay::JumpClick);
    linkHeldButton(*b[5], gameplay, &Gameplay::ForwardDown, &Gameplay::ForwardUp);
    linkHeldButton(*b[6], gameplay, &Gameplay::BackDown, &Gameplay::BackUp);
    linkPanelButton(*b[7], gameplay);
    linkPanelButton(*b[8], gameplay);
    auto& layout = controls.addComponent<buttonsetGamePlay>();
    for (int k = 0; k < 9; ++k) layout.btn[k] = hud.drivingButtons[k];
    controls.setActive(false);

    // Countdown: "READY" at 0.8 s, "GO!" at 4 s, each fading away after a moment.
    auto* library = e.findSystem<sounds::SoundLibrary>();
    const char* words[2] = {"READY", "GO!"};
    for (int i = 0; i < 2; ++i) {
        sl::Text& t = sl::ui::createLabel(e, canvasObject, i == 0 ? "CountReady" : "CountGo", words[i],
                                          {Anchor::Centre, {0, 60}, {700, 200}}, 150);
        t.setColor(i == 0 ? kGold : Vec4(0.45f, 1.0f, 0.45f, 1.0f));
        auto& beep = t.gameObject().addComponent<sl::AudioSource>();
        if (library) beep.setClip(library->clip(i == 0 ? sounds::SoundId::CountdownBeep : sounds::SoundId::CountdownFinalBeep));
        beep.setCategory(sl::AudioCategory::UI);
        t.gameObject().addComponent<HideAfter>().seconds = i == 0 ? 2.6f : 1.2f;
        t.gameObject().setActive(false);
        hud.countLetters[static_cast<size_t>(i)] = &t.gameObject();
    }
    return canvasObject;
}

sl::GameObject& panelCanvas(sl::Engine& e, const char* name, int order) {
    sl::GameObject& c = sl::ui::createCanvas(e, std::string(name) + "Canvas", order);
    return c;
}

sl::GameObject& buildPausePanel(sl::Engine& e, Gameplay& gameplay, GameHud& hud) {
    sl::GameObject& canvas = panelCanvas(e, "Pause", 5);
    sl::Image& panel = sl::ui::createPanel(e, canvas, "PausePanel", {Anchor::Centre, {0, 0}, {560, 480}});
    sl::GameObject& p = panel.gameObject();
    sl::ui::createLabel(e, p, "PauseTitle", "PAUSED", {Anchor::Top, {0, -30}, {500, 90}}, 72);
    panelButton(e, p, "Resume", "RESUME", {Anchor::Centre, {0, 40}, {380, 90}}, gameplay, kGreen);
    panelButton(e, p, "Restart", "RESTART", {Anchor::Centre, {0, -65}, {380, 90}}, gameplay);
    panelButton(e, p, "Home", "HOME", {Anchor::Centre, {0, -170}, {380, 90}}, gameplay, kGrey);
    p.addComponent<GameplayAds>().GameplayCanvas = hud.gameplayCanvas;
    p.setActive(false);
    return p;
}

// The three target rows of the complete panel: label, value and verdict.
void targetRows(sl::Engine& e, sl::GameObject& p, Targets& targets) {
    const char* captions[3] = {"CRASHES", "TIME", "COINS"};
    sl::Text* values[3]{};
    sl::Text* verdicts[3]{};
    for (int i = 0; i < 3; ++i) {
        const float y = 60.0f - i * 70.0f;
        sl::ui::createLabel(e, p, std::string(captions[i]) + "Caption", captions[i], {Anchor::Centre, {-230, y}, {200, 56}}, 34);
        values[i] = &sl::ui::createLabel(e, p, std::string(captions[i]) + "Value", "", {Anchor::Centre, {-20, y}, {200, 56}}, 40);
        verdicts[i] = &sl::ui::createLabel(e, p, std::string(captions[i]) + "Verdict", "", {Anchor::Centre, {220, y}, {280, 56}}, 30);
    }
    targets.crash = values[0];
    targets.time = values[1];
    targets.coin = values[2];
    targets.complete = {verdicts[0], verdicts[1], verdicts[2]};
}

sl::GameObject& buildCompletePanel(sl::Engine& e, Gameplay& gameplay, GameHud& hud) {
    sl::GameObject& canvas = panelCanvas(e, "Complete", 6);
    sl::Image& panel = sl::ui::createPanel(e, canvas, "CompletePanel", {Anchor::Centre, {0, 0}, {820, 620}});
    sl::GameObject& p = panel.gameObject();
    sl::ui::createLabel(e, p, "CompleteTitle", "LEVEL COMPLETE!", {Anchor::Top, {0, -24}, {780, 90}}, 66).setColor(kGold);
    p.addComponent<failcompleteCoins>();
    p.addComponent<GameplayLock>();
    targetRows(e, p, p.addComponent<Targets>());
    panelButton(e, p, "Next", "NEXT", {Anchor::Bottom, {230, 40}, {240, 90}}, gameplay, kGreen);
    panelButton(e, p, "Restart", "RETRY", {Anchor::Bottom, {0, 40}, {200, 90}}, gameplay);
    panelButton(e, p, "Home", "HOME", {Anchor::Bottom, {-220, 40}, {200, 90}}, gameplay, kGrey);
    // Cross-promotion links.
    const struct {
        const char* name;
        const char* label;
        void (Gameplay::*relay)();
        float x;
    } promos[3] = {{"CarAdButton", "CARS", &Gameplay::CarAd, -200},
                   {"TruckAdButton", "TRUCKS", &Gameplay::TruckAd, 0},
                   {"ZombieAdButton", "ZOMBIES", &Gameplay::zombieAd, 200}};
    sl::ui::createLabel(e, p, "MoreGames", "MORE GAMES", {Anchor::Bottom, {0, 200}, {400, 36}}, 26);
    for (const auto& promo : promos) {
        sl::Button& b = sl::ui::createButton(e, p, promo.name, promo.label, {Anchor::Bottom, {promo.x, 145}, {180, 54}}, kBlue);
        linkClickButton(b, gameplay, promo.relay);
    }
    p.addComponent<GameplayAds>().GameplayCanvas = hud.gameplayCanvas;
    p.setActive(false);
    return p;
}

sl::GameObject& buildFailPanel(sl::Engine& e, Gameplay& gameplay, GameHud& hud) {
    sl::GameObject& canvas = panelCanvas(e, "Fail", 6);
    sl::Image& panel = sl::ui::createPanel(e, canvas, "FailPanel", {Anchor::Centre, {0, 0}, {820, 560}});
    sl::GameObject& p = panel.gameObject();
    sl::ui::createLabel(e, p, "FailTitle", "CRASHED!", {Anchor::Top, {0, -24}, {780, 90}}, 72).setColor(kRed);
    p.addComponent<failcompleteCoins>();
    panelButton(e, p, "Checkpoint", "CHECKPOINT", {Anchor::Centre, {-195, 60}, {370, 96}}, gameplay, kGreen);
    panelButton(e, p, "Skiplevel", "SKIP LEVEL", {Anchor::Centre, {195, 60}, {370, 96}}, gameplay, kBlue);
    sl::ui::createLabel(e, p, "CheckpointPrice", "50 COINS", {Anchor::Centre, {-195, 128}, {370, 36}}, 26).setColor(kGold);
    sl::ui::createLabel(e, p, "SkiplevelPrice", "500 COINS", {Anchor::Centre, {195, 128}, {370, 36}}, 26).setColor(kGold);
    panelButton(e, p, "Restart", "RESTART", {Anchor::Centre, {-195, -60}, {370, 96}}, gameplay);
    panelButton(e, p, "Home", "HOME", {Anchor::Centre, {195, -60}, {370, 96}}, gameplay, kGrey);
    sl::Text& message = sl::ui::createLabel(e, p, "CkeckSkip", "", {Anchor::Bottom, {0, 40}, {760, 90}}, 28);
    message.setWrap(true);
    hud.checkSkip = &message;
    p.addComponent<GameplayAds>().GameplayCanvas = hud.gameplayCanvas;
    p.setActive(false);
    return p;
}

}  // namespace

GameHud buildGameHud(sl::Engine& engine, Gameplay& gameplay) {
    GameHud hud;
    buildOverlay(engine, gameplay, hud);
    hud.pausePanel = &buildPausePanel(engine, gameplay, hud);
    hud.completePanel = &buildCompletePanel(engine, gameplay, hud);
    hud.failPanel = &buildFailPanel(engine, gameplay, hud);
    for (sl::GameObject* panel : {hud.pausePanel, hud.completePanel, hud.failPanel}) {
        addClickSounds(engine, *panel->parent());
    }
    return hud;
}

}  // namespace scenes
