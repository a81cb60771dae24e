#include "game/scenes/GameHud.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Widgets.h"
#include "game/controls/ButtonsHideForKeys.h"
#include "game/controls/ControlLayout.h"
#include "game/controls/buttonsetGamePlay.h"
#include "game/riding/Gameplay.h"
#include "game/riding/GameplayAds.h"
#include "game/riding/GameplayLock.h"
#include "game/riding/RunButtons.h"
#include "game/riding/Targets.h"
#include "game/riding/failcompleteCoins.h"
#include "game/riding/timer.h"
#include "game/riding/HideAfter.h"
#include "game/scenes/InterfaceClicks.h"
#include "game/scenes/MenuIcons.h"
#include "game/riding/PaidRestartLook.h"
#include "game/riding/PanelSlideIn.h"
#include "game/riding/RidePopUps.h"
#include "game/riding/RunHudMeters.h"
#include "game/state/NumberFormat.h"
#include "game/state/SharedFields.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/BalanceLabel.h"
#include "game/ui/VerdictLook.h"

namespace scenes {

namespace {

using sl::Anchor;
using sl::Vec2;
using sl::Vec4;
using sl::ui::Box;

// A badge of the top-left corner: a coin, a caption in capitals and, under
// it and left-aligned with it, the number. Captions are big enough to read at
// arm's length over the moving view.
sl::Text& coinBadge(sl::Engine& e, sl::GameObject& parent, const std::string& name, const std::string& valueName,
                    const char* caption, float y) {
    // The parts are all placed from y, so a badge moves as one. With the two badges at -14 and
    // -94, backs 72 high leave 8 units between them.
    sl::ui::createImage(e, parent, name + "Back", {Anchor::TopLeft, {16, y}, {236, 72}}, look::kBadge, 36.0f);
    coinIcon(e, parent, name + "Icon", {Anchor::TopLeft, {26, y - 11}, {50, 50}});
    sl::Text& label = sl::ui::createLabel(e, parent, name + "Caption", caption, {Anchor::TopLeft, {88, y - 6}, {160, 24}},
                                          look::kCaption);
    label.setAlignment(sl::HorizontalAlign::Left, sl::VerticalAlign::Middle);
    label.setColor(sl::Vec4(1.0f, 0.93f, 0.7f, 1.0f));
    sl::Text& value = sl::ui::createLabel(e, parent, valueName, "0", {Anchor::TopLeft, {88, y - 28}, {160, 42}}, 38);
    value.setAlignment(sl::HorizontalAlign::Left, sl::VerticalAlign::Middle);
    return value;
}

// The bar along the top from the start to the finish flag, under the clock.
void progressBar(sl::Engine& e, sl::GameObject& parent, GameHud& hud) {
    constexpr float kWidth = 300.0f;
    sl::GameObject& bar = sl::ui::createElement(e, parent, "CourseProgress", {Anchor::Top, {0, -96}, {kWidth, 12}});
    sl::ui::createImage(e, bar, "CourseProgressTrack", {Anchor::Stretch, {0, 0}, {0, 0}}, look::kBadge, 6.0f);
    sl::Image& fill = sl::ui::createImage(e, bar, "CourseProgressFill", {Anchor::Left, {0, 0}, {0, 12}}, look::kGo, 6.0f);
    sl::Image& flag = sl::ui::createImage(e, bar, "CourseProgressFlag", {Anchor::Right, {10, 8}, {16, 22}}, look::kWhite, 3.0f);
    // The ghost's marker is drawn first, so the rider's own stays on top where they meet.
    sl::Image& ghost = sl::ui::createImage(e, bar, "CourseProgressGhost", {Anchor::Left, {0, 0}, {18, 18}},
                                           Vec4(0.65f, 0.85f, 1.0f, 0.85f), 9.0f);
    ghost.gameObject().setActive(false);
    sl::Image& marker = sl::ui::createImage(e, bar, "CourseProgressBike", {Anchor::Left, {0, 0}, {22, 22}}, look::kGold, 11.0f);
    for (sl::Image* i : {&fill, &flag, &ghost, &marker}) i->setRaycastTarget(false);
    auto& progress = bar.addComponent<CourseProgress>();
    progress.fill = &fill.gameObject();
    progress.marker = &marker.gameObject();
    progress.ghostMarker = &ghost.gameObject();
    progress.barWidth = kWidth;
    hud.progress = &progress;
}

// The words that rise from the bike (flip bonuses, coins picked up).
void popUpWords(sl::Engine& e, sl::GameObject& parent, GameHud& hud) {
    auto& popUps = parent.addComponent<RidePopUps>();
    for (size_t i = 0; i < popUps.words.size(); ++i) {
        sl::Text& word = sl::ui::createLabel(e, parent, "PopUp" + std::to_string(i), "", {Anchor::Centre, {0, 0}, {600, 70}}, 46);
        // Placed by its left end, beside the rider (RidePopUps).
        word.setAlignment(sl::HorizontalAlign::Left, sl::VerticalAlign::Middle);
        word.gameObject().getComponent<sl::RectTransform>()->setPivot({0.0f, 0.5f});
        word.setOutline(true);
        word.setRaycastTarget(false);
        popUps.words[i] = &word;
    }
    hud.popUps = &popUps;
}

sl::GameObject& buildOverlay(sl::Engine& e, Gameplay& gameplay, GameHud& hud, const Services& services) {
    sl::GameObject& canvasObject = sl::ui::createCanvas(e, "GameplayCanvas", 1);
    canvasObject.getComponent<sl::Canvas>()->setNavigable(false);
    hud.gameplayCanvas = &canvasObject;

    // The balance, and the coins of this run out of the course's thirty.
    hud.highscoretext = &coinBadge(e, canvasObject, "Balance", "highscoretext", "BALANCE", -14);
    sl::Text& runCount = coinBadge(e, canvasObject, "RunCoins", "RunCoinCount", "THIS RUN", -94);
    runCount.gameObject().addComponent<RunCoinCounter>().label = &runCount;
    // The rider's trigger writes the balance with this run's coins here; the
    // overlay shows the run's own count instead, so the label stays out of view.
    hud.runCoins = &sl::ui::createLabel(e, canvasObject, "Coins", "0", {Anchor::TopLeft, {88, -200}, {160, 40}}, 30);
    hud.runCoins->gameObject().setActive(false);
    hud.highscoretext->gameObject().addComponent<BalanceLabel>();
    // Until the rider's trigger adds the run's coins to it.
    BalanceLabel::show(*hud.runCoins, sl::storedSettings(e));

    sl::ui::createImage(e, canvasObject, "ClockBack", {Anchor::Top, {0, -14}, {200, 70}}, look::kBadge,
                        35.0f);
    sl::Text& clock = sl::ui::createLabel(e, canvasObject, "Clock", "1.0", {Anchor::Top, {0, -18}, {200, 62}}, 48);
    clock.gameObject().addComponent<timer>();
    // The level's best beside the clock, when one is stored: the time to beat.
    sl::Image& bestBack =
        sl::ui::createImage(e, canvasObject, "RideBestBack", {Anchor::Top, {176, -28}, {150, 42}}, look::kBadge, 21.0f);
    sl::Text& best = sl::ui::createLabel(e, bestBack.gameObject(), "RideBestTime", "", {Anchor::Stretch, {0, 0}, {0, 0}},
                                         look::kCaption + 4);
    best.setColor(look::kGold);
    auto& bestTime = canvasObject.addComponent<StoredBestTime>();
    bestTime.shown = &bestBack.gameObject();
    bestTime.label = &best;
    progressBar(e, canvasObject, hud);
    popUpWords(e, canvasObject, hud);

    // The nine driving buttons, hidden until the rider is on the bike.
    sl::GameObject& controls = sl::ui::createElement(e, canvasObject, "ControllerCanvas", {Anchor::Stretch, {0, 0}, {0, 0}});
    hud.controllerCanvas = &controls;
    std::array<sl::Button*, ControlLayout::kButtons> b{};
    for (int k = 0; k < ControlLayout::kButtons; ++k) {
        b[k] = &ControlLayout::createDrivingButton(e, controls, k, ControlLayout::buttons()[k].name);
        hud.drivingButtons[k] = &b[k]->gameObject();
    }
    using enum ControlLayout::Role;
    linkHeldButton(*b[LeanBack], gameplay, &Gameplay::LeftDown, &Gameplay::LeftUp);
    linkHeldButton(*b[LeanForward], gameplay, &Gameplay::RightDown, &Gameplay::RightUp);
    linkHeldButton(*b[Throttle], gameplay, &Gameplay::RaceDown, &Gameplay::RaceUp);
    linkHeldButton(*b[Brake], gameplay, &Gameplay::BrakeDown, &Gameplay::BrakeUp);
    linkClickButton(*b[Jump], gameplay, &Gameplay::JumpClick);
    linkHeldButton(*b[Forward], gameplay, &Gameplay::ForwardDown, &Gameplay::ForwardUp);
    linkHeldButton(*b[Reverse], gameplay, &Gameplay::BackDown, &Gameplay::BackUp);
    linkPanelButton(*b[Pause], gameplay);
    linkPanelButton(*b[Restart], gameplay);
    controls.addComponent<buttonsetGamePlay>().btn = hud.drivingButtons;
    controls.addComponent<ButtonsHideForKeys>().buttons = hud.drivingButtons;
    controls.setActive(false);

    // Countdown: "READY" from 0.8 s until "GO!" takes its place at 4 s, then
    // "GO!" for a moment.
    const char* words[2] = {"READY", "GO!"};
    for (int i = 0; i < 2; ++i) {
        // High in the sky under the clock, above the heads at the start and of
        // the rider on the bike (the helmet's top is about 215 down).
        sl::Text& t = sl::ui::createLabel(e, canvasObject, i == 0 ? "CountReady" : "CountGo", words[i],
                                          {Anchor::Top, {0, -108}, {700, 100}}, 88);
        t.setColor(i == 0 ? look::kGold : Vec4(0.45f, 1.0f, 0.45f, 1.0f));
        auto& beep = t.gameObject().addComponent<sl::AudioSource>();
        beep.setClip(services.clip(i == 0 ? sounds::SoundId::CountdownBeep : sounds::SoundId::CountdownFinalBeep));
        beep.setCategory(sl::AudioCategory::UI);
        t.gameObject().addComponent<HideAfter>().seconds =
            i == 0 ? Gameplay::kGoWordAt - Gameplay::kReadyWordAt : 0.9f;
        t.gameObject().setActive(false);
        hud.countLetters[static_cast<size_t>(i)] = &t.gameObject();
    }
    return canvasObject;
}

// The returned function keeps a reference to gameplay, not a copy, so gameplay has to outlive each
// use of it.
std::function<void(sl::Button&)> toGameplay(Gameplay& gameplay) {
    return [&gameplay](sl::Button& b) { linkPanelButton(b, gameplay); };
}

// Prices on the fail panel are made from the cost constants in Gameplay, so changing a constant
// changes its label too.
std::string priceText(int coins) { return formatInt(coins) + " COINS"; }

sl::GameObject& buildPausePanel(sl::Engine& e, Gameplay& gameplay, GameHud& hud) {
    const BuiltPanel built = buildPanel(
        e, {.canvas = "PauseCanvas",
            .sortOrder = 5,
            .name = "PausePanel",
            .box = {Anchor::Centre, {0, 0}, {560, 480}},
            .title = LabelPlan{"PauseTitle", "PAUSED", {Anchor::Top, {0, -30}, {500, 90}}, look::kTitle},
            .buttons = {{"Resume", "RESUME", {Anchor::Centre, {0, 40}, {380, 90}}, look::kGo},
                        {"Restart", "RESTART", {Anchor::Centre, {0, -65}, {380, 90}}},
                        {"Home", "HOME", {Anchor::Centre, {0, -170}, {380, 90}}, look::kQuiet}},
            .onButton = toGameplay(gameplay),
            .carry = [&hud](BuiltPanel& p) { p.panel->addComponent<GameplayAds>().GameplayCanvas = hud.gameplayCanvas; },
            .dim = true});
    return *built.panel;
}

// The result panels are laid out on one grid of canvas units about the panel's
// centre, sized so that every label fits at 1280 x 720 and on a wide phone
// (2400 x 1080 shows the same 720 units of height), the complete panel's top
// corners under the two top banners: rows of 60, three columns
// for the targets (caption, value, verdict), the main buttons in one row below
// the results, and the links to other games in a strip of their own at the
// bottom.
namespace grid {
constexpr float kPanelWidth = 860.0f;
constexpr float kCompleteHeight = 620.0f;
constexpr float kCompleteDrop = -20.0f;  // its top 30 units under the banners' bottom edge
constexpr float kFailPanelHeight = 340.0f;
constexpr float kRow = 60.0f;
// Centres and widths go together: the caption spans -380 to -160, the value -150 to 30 and the
// verdict 50 to 380. That leaves 50 units free on each side of the panel, so widening one column
// means moving its neighbours.
constexpr float kCaptionX = -270.0f, kValueX = -60.0f, kVerdictX = 215.0f;
constexpr float kCaptionW = 220.0f, kValueW = 180.0f, kVerdictW = 330.0f;
}  // namespace grid

// The complete panel's three target rows: caption, value and verdict.
constexpr const char* kTargetCaptions[3] = {"CRASHES", "TIME", "COINS"};

std::vector<LabelPlan> targetRows() {
    std::vector<LabelPlan> rows;
    for (int i = 0; i < static_cast<int>(std::size(kTargetCaptions)); ++i) {
        const float y = 110.0f - static_cast<float>(i) * grid::kRow;
        const std::string caption = kTargetCaptions[i];
        rows.push_back({caption + "Caption", caption, {Anchor::Centre, {grid::kCaptionX, y}, {grid::kCaptionW, 52}}, 32,
                        sl::Vec4(1.0f, 0.93f, 0.7f, 1.0f)});
        rows.push_back({caption + "Value", "", {Anchor::Centre, {grid::kValueX, y}, {grid::kValueW, 52}}, 40});
        rows.push_back({caption + "Verdict", "", {Anchor::Centre, {grid::kVerdictX, y}, {grid::kVerdictW, 52}}, 28});
    }
    rows.push_back({"MoreGames", "MORE GAMES", {Anchor::Centre, {0, -196}, {400, 30}}, 22});
    return rows;
}

void linkTargets(const BuiltPanel& p, Targets& targets) {
    auto value = [&p](int i) { return p.label(std::string(kTargetCaptions[i]) + "Value"); };
    auto verdict = [&p](int i) { return p.label(std::string(kTargetCaptions[i]) + "Verdict"); };
    // Indexes follow the order of kTargetCaptions: crashes, time, coins. Reordering that array
    // without changing these lines would put values in the wrong rows.
    targets.crash = value(0);
    targets.time = value(1);
    targets.coin = value(2);
    targets.complete = {verdict(0), verdict(1), verdict(2)};
}

ButtonPlan promotion(const char* name, const char* label, float x, Gameplay& gameplay, GameplayRelay relay) {
    // The plan carries its own link, which calls one given relay rather than going through the
    // shared panel link. The relay is held by value and gameplay by reference. At x -210, 0 and
    // 210, buttons 190 wide leave gaps of 20.
    return {name, label, {Anchor::Centre, {x, -250}, {190, 54}}, look::kInfo,
            [&gameplay, relay](sl::Button& b) { linkClickButton(b, gameplay, relay); }};
}

sl::GameObject& buildCompletePanel(sl::Engine& e, Gameplay& gameplay, GameHud& hud) {
    const BuiltPanel built = buildPanel(
        e, {.canvas = "CompleteCanvas",
            .sortOrder = 6,
            .name = "CompletePanel",
            .box = {Anchor::Centre, {0, grid::kCompleteDrop}, {grid::kPanelWidth, grid::kCompleteHeight}},
            .title = LabelPlan{"CompleteTitle", "LEVEL COMPLETE!", {Anchor::Top, {0, -18}, {800, 84}}, 64, look::kGold},
            .buttons = {{"Next", "NEXT", {Anchor::Centre, {260, -105}, {240, 90}}, look::kGo},
                        {"Restart", "RETRY", {Anchor::Centre, {0, -105}, {220, 90}}},
                        {"Home", "HOME", {Anchor::Centre, {-260, -105}, {220, 90}}, look::kQuiet},
                        promotion("CarAdButton", "CARS", -210, gameplay, &Gameplay::CarAd),
                        promotion("TruckAdButton", "TRUCKS", 0, gameplay, &Gameplay::TruckAd),
                        promotion("ZombieAdButton", "ZOMBIES", 210, gameplay, &Gameplay::zombieAd)},
            .labels = targetRows(),
            .onButton = toGameplay(gameplay),
            .carry =
                [&e, &hud](BuiltPanel& p) {
                    p.panel->addComponent<failcompleteCoins>();
                    p.panel->addComponent<GameplayLock>();
                    linkTargets(p, p.panel->addComponent<Targets>());
                    auto& verdicts = p.panel->addComponent<VerdictLook>();
                    for (const char* caption : kTargetCaptions) verdicts.watch(e, *p.label(std::string(caption) + "Verdict"));
                    p.panel->addComponent<GameplayAds>().GameplayCanvas = hud.gameplayCanvas;
                    p.panel->addComponent<PanelSlideIn>();
                },
            .dim = true});
    return *built.panel;
}

// Over the lower part of the screen, so the wreck stays in view above it
// (WreckFraming tilts the camera to put it there).
sl::GameObject& buildFailPanel(sl::Engine& e, Gameplay& gameplay, GameHud& hud) {
    const BuiltPanel built = buildPanel(
        e, {.canvas = "FailCanvas",
            .sortOrder = 6,
            .name = "FailPanel",
            .box = {Anchor::Bottom, {0, 14}, {grid::kPanelWidth, grid::kFailPanelHeight}},
            .title = LabelPlan{"FailTitle", "CRASHED!", {Anchor::Top, {-200, -6}, {420, 64}}, 54, look::kStop},
            .buttons = {{"Checkpoint", "CHECKPOINT", {Anchor::Centre, {-205, 20}, {380, 76}}, look::kGo},
                        {"Skiplevel", "SKIP LEVEL", {Anchor::Centre, {205, 20}, {380, 76}}, look::kInfo},
                        {"Restart", "RESTART", {Anchor::Centre, {-205, -70}, {380, 76}}},
                        {"Home", "HOME", {Anchor::Centre, {205, -70}, {380, 76}}, look::kQuiet}},
            .labels = {{"FailBalanceCaption", "BALANCE", {Anchor::Centre, {215, 134}, {150, 36}}, look::kCaption + 4,
                        sl::Vec4(1.0f, 0.93f, 0.7f, 1.0f)},
                       {"FailBalance", "0", {Anchor::Centre, {345, 134}, {150, 48}}, look::kHeading - 8, look::kGold},
                       {"CheckpointPrice", priceText(Gameplay::kCheckpointCost), {Anchor::Centre, {-205, 74}, {400, 26}},
                        20, look::kGold},
                       {"SkiplevelPrice", priceText(Gameplay::kSkipCost), {Anchor::Centre, {205, 74}, {400, 26}}, 20,
                        look::kGold},
                       // What a keyboard or gamepad player presses instead (DrivingInputRelay).
                       {"FailKeyHint", "R / BACK: RESTART", {Anchor::Centre, {-205, -132}, {380, 28}}, look::kCaption,
                        sl::Vec4(0.82f, 0.84f, 0.88f, 1.0f)},
                       {"CkeckSkip", "", {Anchor::Centre, {205, -134}, {420, 40}}, look::kCaption, look::kWhite, true}},
            .onButton = toGameplay(gameplay),
            .carry =
                [&e, &hud](BuiltPanel& p) {
                    p.panel->addComponent<failcompleteCoins>();
                    hud.checkSkip = p.label("CkeckSkip");
                    p.panel->addComponent<GameplayAds>().GameplayCanvas = hud.gameplayCanvas;
                    p.panel->addComponent<BalanceLabel>().label = p.label("FailBalance");
                    coinIcon(e, *p.panel, "FailBalanceIcon", {Anchor::Centre, {118, 134}, {40, 40}});
                    auto& paid = p.panel->addComponent<PaidRestartLook>();
                    paid.checkpoint = {p.button("Checkpoint"), p.label("CheckpointPrice"), Gameplay::kCheckpointCost,
                                       look::kGo, true};
                    paid.skip = {p.button("Skiplevel"), p.label("SkiplevelPrice"), Gameplay::kSkipCost, look::kInfo,
                                 false};
                    p.panel->addComponent<PanelSlideIn>();
                }});
    return *built.panel;
}

}  // namespace

GameHud buildGameHud(sl::Engine& engine, Gameplay& gameplay, const Services& services) {
    GameHud hud;
    buildOverlay(engine, gameplay, hud, services);
    hud.pausePanel = &buildPausePanel(engine, gameplay, hud);
    hud.completePanel = &buildCompletePanel(engine, gameplay, hud);
    hud.failPanel = &buildFailPanel(engine, gameplay, hud);
    for (sl::GameObject* panel : {hud.pausePanel, hud.completePanel, hud.failPanel}) {
        addClickSounds(*panel->parent(), services);
    }
    return hud;
}

}  // namespace scenes
