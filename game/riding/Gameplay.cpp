/*
 * Carries one ride from scene start to the next scene load. start() clears the shared driving
 * flags, switches on the chosen course and bike, then either seats the rider at the stored
 * checkpoint or schedules the countdown steps by name. update() polls flags raised elsewhere and
 * turns them into delayed panel openings. Panel buttons arrive through GamePlayButtons, paid ones
 * pass through spend() before anything is loaded, and the level number and stored keys tell the
 * next scene what to build.
 */
#include "game/riding/Gameplay.h"

#include "BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/riding/BikeController.h"
#include "game/riding/BodyTrigger.h"
#include "game/riding/CheckPointController.h"
#include "game/state/Keys.h"
#include "game/state/Wallet.h"
#include "game/state/NumberFormat.h"
#include "game/state/OwnCourseRide.h"
#include "game/state/SceneNames.h"
#include "game/ui/BalanceLabel.h"

#include <cmath>

namespace {

constexpr const char* kOwner = "Gameplay";
constexpr int kLevelCount = counts::kLevels;
constexpr const char* kCheckpointRefused =
    "You Don't Cross Any CheckPoint Or Maybe You Don't Have Enough Coins.";
constexpr const char* kSkipRefused = "You Don't Have Enough Coins To Skip Level.";

// The effect object for a stored "effect": 1..4 pick their own, anything else the first.
std::size_t effectIndex(float stored) {
    // The stored float is compared exactly, so 2.5 matches nothing and gives index 0.
    if (stored == 2.0f) return 1;
    if (stored == 3.0f) return 2;
    if (stored == 4.0f) return 3;
    return 0;
}

void hideTopBanners() {
    if (ADManager* ads = ADManager::Instance()) {
        ads->HideBannerTopLeft();
        ads->HideBannerTopRight();
    }
}

// These flags are statics that outlive the scene: a throttle still held when the last run ended
// would otherwise drive the new one.
void clearDrivingInput() {
    BikeControllerStatics::accelerate = false;
    BikeControllerStatics::left = false;
    BikeControllerStatics::leftORright = false;
    BikeControllerStatics::right = false;
    BikeControllerStatics::brake = false;
}

void setLabel(sl::Text* label, const std::string& text, std::string_view link) {
    if (label) {
        label->setText(text);
    } else {
        sl::logWarn("{}: {} is not set up in the scene; text '{}' not shown", kOwner, link, text);
    }
}

}  // namespace

// invoke() finds a step by its string, so each name here must match the one used in start() or
// update().
Gameplay::Gameplay() {
    registerOperation("CountingStart", [this] { CountingStart(); });
    registerOperation("GettingOnBike", [this] { GettingOnBike(); });
    registerOperation("CountingStart1", [this] { CountingStart1(); });
    registerOperation("GameComplete", [this] { GameComplete(); });
    registerOperation("GameFail", [this] { GameFail(); });
}

// With levels 0 to 19 the halfway mark is 10: level 9 is in the first group, level 10 is not.
bool Gameplay::firstLevelGroup() const { return MenuStatics::LevelNo < counts::kLevels / 2; }

void Gameplay::start() {
    // The countdown runs on scaled time, so at the pause scale of 0.01 its first 0.8 s would take
    // 80 s. "Restart" and "Home" do not put the scale back themselves.
    time().timeScale = 1.0f;
    BodyTrigger::beginRun();
    sl::Prefs& prefs = sl::storedSettings(engine());
    Wallet(prefs).reload();
    clearDrivingInput();
    showBalance();

    // Bike 0 goes off before the chosen bike goes on; in the other order, choosing bike 0 would
    // leave no bike active.
    setLinkActive(Bikes, 0, false, kOwner, "Bikes");
    setLinkActive(Levels, static_cast<std::size_t>(MenuStatics::LevelNo), true, kOwner, "Levels");
    setLinkActive(Bikes, static_cast<std::size_t>(GarageStatics::bikeIndex), true, kOwner, "Bikes");
    // Looked up only once the chosen bike is the active one, so that the search does not come back
    // with bike 0's controller or with none.
    BK = engine().findObjectOfType<BikeController>();
    if (!BK) sl::logWarn("{}: no active bike controller in the scene; bike buttons do nothing", kOwner);

    // Has to run before the bike is placed below, because it fills the PosPoint[0] that a fresh
    // start reads.
    placeLevelGroup();
    chooseEffect();
    chooseMusic();

    // A resume skips the countdown: the bike is moved, then rider, camera and controls switch over
    // at once. A stored position that fails the check falls back to the fresh start.
    if (keys::CheckPoint.get(prefs) == 1.0f && storedCheckpointIsOnACourse()) {
        OnCheckPoint();
        GettingOnBike();
    } else {
        // Only the first level group moves the bike to a marker; in the later levels this code
        // leaves it where the scene has it.
        if (firstLevelGroup()) {
            sl::GameObject* bikeObject = linkAt(Bikes, GarageStatics::bikeIndex, kOwner, "Bikes");
            sl::GameObject* startPoint = linkAt(PosPoint, 0, kOwner, "PosPoint");
            if (bikeObject && startPoint) bikeObject->transform().setPosition(startPoint->transform().position());
        }
        invoke("CountingStart", kReadyWordAt);
        // The controls appear at 3.4 s, 0.6 s before the second countdown word.
        invoke("GettingOnBike", kGetOnBikeAt);
        invoke("CountingStart1", kGoWordAt);
    }
    hideTopBanners();
}

void Gameplay::placeLevelGroup() {
    // The later levels need only the scenery switch, and PosPoint keeps whatever the scene gave
    // it.
    if (!firstLevelGroup()) {
        setLinkActive(Env, 0, true, kOwner, "Env");
        setLinkActive(Env, 1, false, kOwner, "Env");
        return;
    }
    // The list may come from the scene with fewer than two entries, and the two writes below would
    // then run past its end.
    if (PosPoint.size() < 2) PosPoint.resize(2, nullptr);
    PosPoint[0] = engine().find("MotorcyclePoint");
    PosPoint[1] = engine().find("StartPoint");
    sl::GameObject* startPoint = linkAt(PosPoint, 1, kOwner, "PosPoint (\"StartPoint\")");
    sl::GameObject* startObject = linkAt(PosObjects, 1, kOwner, "PosObjects");
    if (startPoint && startObject) startObject->transform().setPosition(startPoint->transform().position());
    if (!PosPoint[0]) sl::logWarn("{}: no active \"MotorcyclePoint\" in the scene; the bike stays put", kOwner);
    setLinkActive(Env, 1, true, kOwner, "Env");
    setLinkActive(Env, 0, false, kOwner, "Env");
}

void Gameplay::chooseEffect() {
    // All effects go off before one goes on, so one left active in the scene cannot stay on beside
    // the chosen one.
    for (sl::GameObject* effect : Effects) {
        if (effect) effect->setActive(false);
    }
    setLinkActive(Effects, effectIndex(keys::effect.get(sl::storedSettings(engine()))), true, kOwner, "Effects");
}

void Gameplay::chooseMusic() {
    RandonmChange = engine().random().range(0, 3);
    // Track 0 goes off before the pick goes on: a pick of 0 switches it back on, and a pick of 1
    // or 2 does not play over it.
    setLinkActive(sounds, 0, false, kOwner, "sounds");
    setLinkActive(sounds, static_cast<std::size_t>(RandonmChange), true, kOwner, "sounds");
}

void Gameplay::update() {
    // Handled before the crash check, whose early return would otherwise skip a finish in a run
    // without a crash.
    if (BodyTriggerStatics::finish) {
        invoke("GameComplete", 3.0f);
        BodyTriggerStatics::finish = false;
    }
    if (!BikeControllerStatics::crash) return;
    // Read only while crash is up, so mycrash raised on its own stays raised until a crash comes.
    if (BodyTriggerStatics::mycrash) {
        invoke("GameFail", 1.0f);
        BodyTriggerStatics::mycrash = false;
    }
    // Lowered even when mycrash is down; such a crash is used up without a fail panel.
    BikeControllerStatics::crash = false;
}

void Gameplay::CountingStart() { setLinkActive(CountLetters, 0, true, kOwner, "CountLetters"); }

// Reached from the timer on a fresh start and directly from start() on a resume, so it sets every
// camera and rider itself and must not count on the countdown having run.
void Gameplay::GettingOnBike() {
    setLinkActive(Cameras, 0, true, kOwner, "Cameras");
    setLinkActive(Cameras, 1, false, kOwner, "Cameras");
    setLinkActive(Cameras, 2, false, kOwner, "Cameras");
    setLinkActive(Rider, 0, false, kOwner, "Rider");
    setLinkActive(Rider, 5, false, kOwner, "Rider");
    // Slot 0 belongs to the start sequence, so seated riders are shifted by one: bike 2 uses
    // Rider[3].
    setLinkActive(Rider, static_cast<std::size_t>(GarageStatics::bikeIndex) + 1, true, kOwner, "Rider");
    setLinkActive(ControllerCanvas, true, kOwner, "ControllerCanvas");
}

void Gameplay::CountingStart1() { setLinkActive(CountLetters, 1, true, kOwner, "CountLetters"); }

void Gameplay::GameComplete() {
    // The panel's components credit the run's coins and unlock the next level
    // as it opens: one commit.
    const sl::Prefs::Batch complete = sl::storedSettings(engine()).batch();
    // GameplayLock writes its unlock as this panel opens, so the batch above must still be alive
    // here.
    setLinkActive(CompletePanel, true, kOwner, "CompletePanel");
}

void Gameplay::GameFail() { setLinkActive(FailPanel, true, kOwner, "FailPanel"); }

bool Gameplay::storedCheckpointIsOnACourse() const {
    const sl::Prefs& prefs = sl::storedSettings(engine());
    for (const FloatKey& key : {keys::CheckPointX, keys::CheckPointY, keys::CheckPointZ}) {
        const float value = key.get(prefs);
        // NaN needs the isfinite test: comparisons with it are false, so the distance check alone
        // would let it through. A coordinate of exactly 100000 still passes, on either side of the
        // origin.
        if (!std::isfinite(value) || std::abs(value) > kFarthestCoursePoint) {
            sl::logWarn("{}: the stored checkpoint {} = {} is on no course; the ride starts from the start", kOwner,
                        key.name(), value);
            return false;
        }
    }
    return true;
}

// Does no checking of its own; start() calls it only after storedCheckpointIsOnACourse() has
// accepted the position.
void Gameplay::OnCheckPoint() {
    const sl::Prefs& prefs = sl::storedSettings(engine());
    const sl::Vec3 checkpoint(keys::CheckPointX.get(prefs), keys::CheckPointY.get(prefs),
                              keys::CheckPointZ.get(prefs));
    if (sl::GameObject* bikeObject = linkAt(Bikes, GarageStatics::bikeIndex, kOwner, "Bikes")) {
        bikeObject->transform().setPosition(checkpoint);
    }
}

void Gameplay::GamePlayButtons(std::string_view button) {
    // The names are distinct, so at most one branch runs. A scene load asked
    // for here waits for the end of the frame, so this object is still whole
    // after the request.
    if (button == "Pause") {
        setLinkActive(PausePanel, true, kOwner, "PausePanel");
        // Scaled time still creeps during a pause: 1 s of waiting moves it on by 0.01 s, so
        // scheduled steps are slowed, not stopped.
        time().timeScale = kPausedTimeScale;
        if (sl::Platform* platform = engine().findSystem<sl::Platform>()) platform->setPaused(true);
        return;
    }
    if (button == "Resume") {
        setLinkActive(PausePanel, false, kOwner, "PausePanel");
        setLinkActive(GameplayCanvas, true, kOwner, "GameplayCanvas");
        hideTopBanners();
        time().timeScale = 1.0f;
        if (sl::Platform* platform = engine().findSystem<sl::Platform>()) platform->setPaused(false);
        return;
    }
    if (button == "Restart") {
        // With "CheckPoint" at 0 the new scene takes the countdown branch, even if a marker was
        // entered in this run.
        engine().loadScene(scene::kGame.name);
        // Stored after the request, still before the new scene starts.
        keys::CheckPoint.set(sl::storedSettings(engine()), 0.0f);
        return;
    }
    if (button == "Checkpoint") return restartFromCheckpoint();
    // A ride from the course editor goes back to it, where the course is.
    if (OwnCourseRide::riding() && (button == "Skiplevel" || button == "Next" || button == "Home")) {
        // LevelNo outlives the scene, so the menu's number is put back before leaving.
        MenuStatics::LevelNo = OwnCourseRide::menuLevel;
        engine().loadScene(scene::kEditor.name);
        return;
    }
    if (button == "Skiplevel") return skipLevel();
    if (button == "Next") return loadFollowingLevel();
    if (button == "Home") engine().loadScene(scene::kMenu.name);
}

void Gameplay::restartFromCheckpoint() {
    CheckPointController* checkpoints = CheckPointController::Instance.get();
    // spend() stands last on purpose: the || chain stops earlier when no marker was entered, so
    // coins are taken only when the restart will happen. One message covers all the refusals.
    if (!checkpoints || !checkpoints->TempPos || !spend(kCheckpointCost)) {
        setLabel(CkeckSkip, kCheckpointRefused, "CkeckSkip");
        return;
    }
    // "CheckPoint" is still 1 from the marker, so the new scene resumes there.
    engine().loadScene(scene::kGame.name);
}

void Gameplay::skipLevel() {
    // The coins, the unlock and the fresh start are one commit.
    const sl::Prefs::Batch skip = sl::storedSettings(engine()).batch();
    if (!spend(kSkipCost)) {
        setLabel(CkeckSkip, kSkipRefused, "CkeckSkip");
        return;
    }
    // Read before loadFollowingLevel() raises LevelNo. Unlock keys count from 1, so skipping level
    // 4 sets lvl(5), and the last level, 19, still sets lvl(20).
    const int level = MenuStatics::LevelNo;
    if (level >= 0 && level < kLevelCount) {
        keys::lvl(level + 1).set(sl::storedSettings(engine()), 1);
    } else {
        sl::logWarn("{}: level number {} has no next level to unlock", kOwner, level);
    }
    loadFollowingLevel();
}

void Gameplay::loadFollowingLevel() {
    // From 18 the number becomes 19 and the riding scene loads again; from 19 it becomes 20, which
    // has no course, so the menu loads instead.
    MenuStatics::LevelNo += 1;
    if (MenuStatics::LevelNo == kLevelCount) {
        engine().loadScene(scene::kMenu.name);
        return;
    }
    // A checkpoint left from the course just ridden would otherwise place the bike at that
    // position on the next one.
    keys::CheckPoint.set(sl::storedSettings(engine()), 0.0f);
    engine().loadScene(scene::kGame.name);
}

// Callers must act only on true. The label is redrawn here, so they need not refresh it after
// paying.
bool Gameplay::spend(int coins) {
    if (!Wallet(sl::storedSettings(engine())).trySpend(static_cast<float>(coins))) return false;
    showBalance();
    return true;
}

void Gameplay::showBalance() {
    if (highscoretext) {
        BalanceLabel::show(*highscoretext, sl::storedSettings(engine()));
    } else {
        sl::logWarn("{}: highscoretext is not set up in the scene; skipped", kOwner);
    }
}

// BK is a weak reference, so it is checked at every press: once the controller is gone the press
// is dropped with a warning.
BikeController* Gameplay::bike() const {
    BikeController* controller = BK.get();
    if (!controller) sl::logWarn("{}: no bike controller; bike button ignored", kOwner);
    return controller;
}

void Gameplay::RightDown() {
    BikeControllerStatics::right = true;
    BikeControllerStatics::leftORright = true;
}
void Gameplay::RightUp() {
    BikeControllerStatics::right = false;
    BikeControllerStatics::leftORright = false;
}
void Gameplay::LeftDown() {
    BikeControllerStatics::left = true;
    BikeControllerStatics::leftORright = true;
}
void Gameplay::LeftUp() {
    BikeControllerStatics::left = false;
    BikeControllerStatics::leftORright = false;
}
void Gameplay::RaceDown() { BikeControllerStatics::accelerate = true; }
void Gameplay::RaceUp() { BikeControllerStatics::accelerate = false; }
void Gameplay::BrakeDown() { BikeControllerStatics::brake = true; }
void Gameplay::BrakeUp() { BikeControllerStatics::brake = false; }

// Jump, forward and back call the controller and so need BK; the lean, throttle and brake relays
// above only write shared flags and work without it.
void Gameplay::JumpClick() {
    if (BikeController* b = bike()) b->OnJumpClick();
}
void Gameplay::ForwardDown() {
    if (BikeController* b = bike()) b->ForwordSpeed_Down();
}
void Gameplay::ForwardUp() {
    if (BikeController* b = bike()) b->ForwordSpeed_Up();
}
void Gameplay::BackDown() {
    if (BikeController* b = bike()) b->BackSpeed_Down();
}
void Gameplay::BackUp() {
    if (BikeController* b = bike()) b->BackSpeed_Up();
}

void Gameplay::CarAd() { openPromo(buildsettings::promoCarLink); }
void Gameplay::TruckAd() { openPromo(buildsettings::promoTruckLink); }
void Gameplay::zombieAd() { openPromo(buildsettings::promoZombieLink); }

void Gameplay::openPromo(const char* link) {
    if (auto* platform = engine().findSystem<sl::Platform>()) {
        platform->openUrl(link);
    } else {
        sl::logWarn("{}: no platform services; store page {} not opened", kOwner, link);
    }
}
