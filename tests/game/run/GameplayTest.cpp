// The level controller: building the run, the start sequence, the panels after
// finish and crash, and the pause and result panel buttons.
#include "LevelScene.h"
#include "FakeAds.h"

#include "BuildSettings.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/riding/BikeController.h"
#include "game/riding/CheckPointController.h"
#include "game/riding/RunButtons.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

#include <limits>

#include <functional>
#include <optional>
#include <set>

namespace {

using runtest::LevelScene;
using runtest::placeFakeAds;
using runtest::RunWorld;
using Indexes = std::vector<int>;

// Runs the Gameplay controller in a built-up scene and checks its start, its per-frame work and
// its buttons. A test usually writes the statics and preferences the run depends on, builds a
// LevelScene and runs a frame, in which the controller starts. After that it raises static flags,
// calls GamePlayButtons or presses linked buttons, and reads the outcome from active objects,
// preferences and scene loads. Delays are checked shortly before and shortly after they fall due,
// so a changed delay means changed run times here.
TEST(Gameplay, AFreshStartBuildsTheChosenLevelAndBikeAndRunsTheCountdown) {
    RunWorld w;
    MenuStatics::LevelNo = 3;
    GarageStatics::bikeIndex = 2;
    keys::highscore.set(w.prefs(), 120.0f);
    BikeControllerStatics::accelerate = true;  // held when the last run ended
    BikeControllerStatics::leftORright = true;
    LevelScene scene(w);
    w.engine.time().timeScale = 0.01f;  // left paused by the last run
    w.frames(1);

    EXPECT_EQ(w.engine.time().timeScale, 1.0f);
    // The coin balance is stored under the highscore key; the start copies it into
    // GameplayStatics::s and into the balance text.
    EXPECT_EQ(GameplayStatics::s, 120.0f);
    EXPECT_EQ(scene.balance->text(), "120");
    EXPECT_FALSE(BikeControllerStatics::accelerate || BikeControllerStatics::leftORright);
    EXPECT_EQ(LevelScene::activeIn(scene.levels), Indexes{3});
    EXPECT_EQ(LevelScene::activeIn(scene.bikes), Indexes{2});
    EXPECT_EQ(scene.bikes[2]->transform().position(), LevelScene::kMotorcyclePoint);

    struct Moment {
        float at;  // seconds since the start
        bool firstCount, onBike, lastCount;
    };
    // Each switch is bracketed by 0.05 s on either side: the first count graphic comes at about
    // 0.8 s, the change to the bike at 3.4 s and the last graphic at 4.0 s.
    const Moment moments[] = {
        {0.75f, false, false, false}, {0.85f, true, false, false}, {3.35f, true, false, false},
        {3.45f, true, true, false},   {3.95f, true, true, false},  {4.05f, true, true, true},
    };
    // One frame has already run, so the first step is 0.75 s less that frame and ends at 0.75 s
    // after the start.
    float elapsed = runtest::kFrame;
    for (const Moment& m : moments) {
        w.run(m.at - elapsed);
        elapsed = m.at;
        EXPECT_EQ(scene.countLetters[0]->activeSelf(), m.firstCount) << "at " << m.at << " s";
        EXPECT_EQ(scene.countLetters[1]->activeSelf(), m.lastCount) << "at " << m.at << " s";
        EXPECT_EQ(scene.controllerCanvas->activeSelf(), m.onBike) << "at " << m.at << " s";
        EXPECT_EQ(LevelScene::activeIn(scene.cameras), (m.onBike ? Indexes{0} : Indexes{1, 2})) << "at " << m.at;
        // The rider object shown on the bike is the bike index plus one: bike 2 gives 3 here, and
        // bike 1 gives 2 in the checkpoint test. Objects 0 and 5 show until then.
        EXPECT_EQ(LevelScene::activeIn(scene.rider), (m.onBike ? Indexes{3} : Indexes{0, 5})) << "at " << m.at;
    }
}

TEST(Gameplay, ACheckpointRestartPutsTheRiderOnTheBikeAtTheStoredPlaceAtOnce) {
    RunWorld w;
    MenuStatics::LevelNo = 3;
    GarageStatics::bikeIndex = 1;
    keys::CheckPoint.set(w.prefs(), 1.0f);
    keys::CheckPointX.set(w.prefs(), 40.0f);
    keys::CheckPointY.set(w.prefs(), 3.0f);
    keys::CheckPointZ.set(w.prefs(), 0.5f);
    LevelScene scene(w);
    w.frames(1);
    EXPECT_EQ(scene.bikes[1]->transform().position(), sl::Vec3(40.0f, 3.0f, 0.5f));
    // Already true after the first frame, where a fresh start needs 3.4 s.
    EXPECT_TRUE(scene.controllerCanvas->activeSelf());
    EXPECT_EQ(LevelScene::activeIn(scene.cameras), Indexes{0});
    EXPECT_EQ(LevelScene::activeIn(scene.rider), Indexes{2});
    // Runs past 4.0 s, when the last count graphic would appear, so a countdown that was started
    // by mistake would be seen.
    w.run(5.0f);
    EXPECT_EQ(LevelScene::activeIn(scene.countLetters), Indexes{}) << "no countdown graphics";
    EXPECT_EQ(scene.bikes[1]->transform().position(), sl::Vec3(40.0f, 3.0f, 0.5f));
}

TEST(Gameplay, AStoredCheckpointOnNoCourseStartsTheRideFromTheStart) {
    // The three values fail in different ways. NaN makes every ordered comparison false, so a test
    // for "too small or too large" would let it through, and 1e30 is finite, so a test for finite
    // numbers alone is not enough.
    for (float x : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f}) {
        RunWorld w;
        MenuStatics::LevelNo = 3;
        keys::CheckPoint.set(w.prefs(), 1.0f);
        keys::CheckPointX.set(w.prefs(), x);
        LevelScene scene(w);
        w.frames(1);
        EXPECT_EQ(scene.bikes[0]->transform().position(), LevelScene::kMotorcyclePoint) << x;
        EXPECT_FALSE(scene.controllerCanvas->activeSelf()) << x << ": the countdown runs first";
    }
}

TEST(Gameplay, TheLevelGroupPicksScenerySoAndStartPoints) {
    struct Case {
        int level;
        bool checkpointRestart;
        Indexes env;
        sl::Vec3 bike, startObject;
    };
    const sl::Vec3 checkpoint{12.0f, 0.0f, 0.0f};
    const sl::Vec3 untouched{1.0f, 1.0f, 1.0f};
    // Levels 9 and 10 sit on either side of the group border. A checkpoint moves the bike in both
    // groups, while the scenery and the start object depend on the level alone: level 9 puts the
    // start object at kStartPoint even on a checkpoint restart, and level 19 does not move it.
    const Case cases[] = {
        {9, false, {1}, LevelScene::kMotorcyclePoint, LevelScene::kStartPoint},
        {9, true, {1}, checkpoint, LevelScene::kStartPoint},
        {10, false, {0}, LevelScene::kBikePlacedByScene, untouched},
        {19, true, {0}, checkpoint, untouched},
    };
    for (const Case& c : cases) {
        RunWorld w;
        MenuStatics::LevelNo = c.level;
        keys::CheckPoint.set(w.prefs(), c.checkpointRestart ? 1.0f : 0.0f);
        keys::CheckPointX.set(w.prefs(), checkpoint.x);
        LevelScene scene(w);
        // Moved before the controller starts, so 1, 1, 1 is still there afterwards if the
        // controller leaves this object alone.
        scene.posObjects[1]->transform().setPosition(untouched);
        w.frames(1);
        const std::string what = "level " + std::to_string(c.level) + (c.checkpointRestart ? ", checkpoint" : "");
        EXPECT_EQ(LevelScene::activeIn(scene.env), c.env) << what;
        EXPECT_EQ(scene.bikes[0]->transform().position(), c.bike) << what;
        EXPECT_EQ(scene.posObjects[1]->transform().position(), c.startObject) << what;
        EXPECT_EQ(scene.gameplay->PosPoint.empty(), c.level > 9) << what;
    }
}

TEST(Gameplay, TheStoredEffectPicksExactlyOneEffectObject) {
    struct Case {
        std::optional<float> stored;
        int active;
    };
    // Stored values 1 to 4 pick objects 0 to 3. Everything else falls back to object 0, including
    // a missing key and the fraction 2.5, which must not be cut down to 2 and pick object 1.
    const Case cases[] = {{std::nullopt, 0}, {0.0f, 0}, {1.0f, 0}, {2.0f, 1}, {3.0f, 2},
                          {4.0f, 3},         {5.0f, 0}, {2.5f, 0}, {-1.0f, 0}};
    for (const Case& c : cases) {
        RunWorld w;
        if (c.stored) keys::effect.set(w.prefs(), *c.stored);
        LevelScene scene(w);
        w.frames(1);
        EXPECT_EQ(LevelScene::activeIn(scene.effects), Indexes{c.active})
            << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing");
    }
}

TEST(Gameplay, OneOfTheThreeMusicTracksPlaysChosenAtRandom) {
    std::set<int> chosen;
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        RunWorld w;
        // The track is chosen at start, so the seed has to be set before the first frame. Fixed
        // seeds give the same choices on each test run.
        w.engine.random().seed(seed);
        LevelScene scene(w);
        w.frames(1);
        EXPECT_EQ(LevelScene::activeIn(scene.sounds), Indexes{scene.gameplay->RandonmChange}) << "seed " << seed;
        chosen.insert(scene.gameplay->RandonmChange);
    }
    // Thirty seeds together must reach all three tracks; the check inside the loop only proves
    // that the active track is the chosen one.
    EXPECT_EQ(chosen, (std::set<int>{0, 1, 2}));
}

TEST(Gameplay, EachFinishAndEachCrashSchedulesItsPanelOnce) {
    struct Case {
        const char* what;
        bool finish, crash, mycrash;
        bool complete, fail;
    };
    // A finish alone is enough for the complete panel, but the fail panel needs crash and mycrash
    // together. With only one of the two raised nothing is scheduled, and a finish and a crash in
    // the same frame schedule both panels.
    const Case cases[] = {
        {"finish", true, false, false, true, false},
        {"crash", false, true, true, false, true},
        {"crash and finish in one run", true, true, true, true, true},
        {"crash already reported", false, true, false, false, false},
        {"fail flag without a crash", false, false, true, false, false},
    };
    for (const Case& c : cases) {
        RunWorld w;
        LevelScene scene(w);
        // The counters go on before the flags are raised, so they also catch a panel that opens
        // again after it was closed.
        auto& completeOpened = scene.completePanel->addComponent<runtest::ActivationCounter>();
        auto& failOpened = scene.failPanel->addComponent<runtest::ActivationCounter>();
        w.run(0.5f);
        BodyTriggerStatics::finish = c.finish;
        BikeControllerStatics::crash = c.crash;
        BodyTriggerStatics::mycrash = c.mycrash;
        w.frames(1);
        EXPECT_FALSE(BodyTriggerStatics::finish) << c.what;
        EXPECT_FALSE(BikeControllerStatics::crash) << c.what << ": a one-frame signal";
        // mycrash is lowered only together with crash: raised alone, it stays up.
        EXPECT_EQ(BodyTriggerStatics::mycrash, c.mycrash && !c.crash) << c.what;
        // Times from here count from the frame that saw the flags: 0.95 s and 1.05 s lie around
        // the fail panel's 1 s, 2.90 s and 3.05 s around the complete panel's 3 s.
        w.run(0.95f);
        EXPECT_FALSE(scene.failPanel->activeSelf()) << c.what << ": not before 1 s";
        w.run(0.1f);
        EXPECT_EQ(scene.failPanel->activeSelf(), c.fail) << c.what;
        w.run(1.85f);
        EXPECT_FALSE(scene.completePanel->activeSelf()) << c.what << ": not before 3 s";
        w.run(0.15f);
        EXPECT_EQ(scene.completePanel->activeSelf(), c.complete) << c.what;

        scene.completePanel->setActive(false);
        scene.failPanel->setActive(false);
        // Longer than both delays, so a panel scheduled a second time would open again and raise
        // its count.
        w.run(5.0f);
        EXPECT_EQ(completeOpened.count, c.complete ? 1 : 0) << c.what;
        EXPECT_EQ(failOpened.count, c.fail ? 1 : 0) << c.what;
    }
}

// Stands in for the bike controller's own update, which must see a crash
// before the level controller lowers it.
class CrashWatcher : public sl::Behaviour {
public:
    // Stays true once a raised flag was seen, so the test can read it after Gameplay has lowered
    // the flag.
    bool sawCrash = false;
    // Lower orders update first, which puts this before Gameplay, whose order is above 0.
    int executionOrder() const override { return -10; }
    void update() override { sawCrash = sawCrash || BikeControllerStatics::crash; }
};

TEST(Gameplay, RunsAfterTheBikesUpdateSoTheBikeSeesTheCrashSignal) {
    RunWorld w;
    LevelScene scene(w);
    // By creation order alone this would update after Gameplay and miss the signal, so a sighting
    // proves that the execution order decides.
    auto& bike = w.object("bike stand-in").addComponent<CrashWatcher>();  // made after Gameplay
    w.frames(1);
    BikeControllerStatics::crash = true;
    BodyTriggerStatics::mycrash = true;
    w.frames(1);
    EXPECT_TRUE(bike.sawCrash);
    EXPECT_FALSE(BikeControllerStatics::crash);
    // A positive order keeps Gameplay behind behaviours of order 0 as well, not just behind the
    // -10 used here.
    EXPECT_GT(scene.gameplay->executionOrder(), 0);
}

TEST(Gameplay, PauseStretchesTheCountdownUntilResume) {
    RunWorld w;
    const sl::Platform& platform = w.engine.addSystem(std::make_unique<sl::Platform>(w.engine, false));
    ads::FakeAdNetworks& fake = placeFakeAds(w).fake;
    LevelScene scene(w);
    w.run(1.0f);
    // Drops the calls made at start, so the list checked after Resume covers Pause and Resume
    // only. The two hide calls in it come from Resume.
    fake.clearCalls();
    scene.gameplay->GamePlayButtons("Pause");
    EXPECT_TRUE(scene.pausePanel->activeSelf());
    EXPECT_EQ(w.engine.time().timeScale, 0.01f);
    EXPECT_TRUE(platform.paused()) << "the main loop slows down under the pause panel";
    // Switched off by hand, so that Resume has an overlay to bring back.
    scene.gameplayCanvas->setActive(false);  // as the pause panel's ads component does
    w.run(100.0f);  // one second of game time
    EXPECT_FALSE(scene.controllerCanvas->activeSelf());
    scene.gameplay->GamePlayButtons("Resume");
    EXPECT_FALSE(scene.pausePanel->activeSelf());
    EXPECT_TRUE(scene.gameplayCanvas->activeSelf());
    EXPECT_EQ(w.engine.time().timeScale, 1.0f);
    EXPECT_FALSE(platform.paused());
    EXPECT_EQ(fake.actions(), (std::vector<std::string>{"banner TopLeft 320x50: hide", "banner TopRight 320x50: hide"}));
    // Game time so far is 1 s before the pause plus 100 s at 0.01, another 1 s. This step brings
    // it to 3.35 s, just short of the change at 3.4 s, and the next one to 3.45 s.
    w.run(1.35f);
    EXPECT_FALSE(scene.controllerCanvas->activeSelf()) << "3.4 s of game time have not passed yet";
    w.run(0.1f);
    EXPECT_TRUE(scene.controllerCanvas->activeSelf());
}

TEST(Gameplay, TheTopBannersAreHiddenAtStartWhenThereIsAnAdManager) {
    RunWorld w;
    // Placed before the scene so that the manager starts first and its banners are already up when
    // Gameplay hides them.
    ads::FakeAdNetworks& fake = placeFakeAds(w).fake;
    LevelScene scene(w);
    w.frames(1);
    // The manager starts first and shows the top banners; the ride hides them.
    const std::vector<std::string> actions = fake.actions();
    // Has to stop the test on failure: with fewer than four entries, end() - 4 below would point
    // before the list. Just the last four are compared, because the manager may make other calls
    // first.
    ASSERT_GE(actions.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(actions.end() - 4, actions.end()),
              (std::vector<std::string>{"banner TopLeft 320x50: show", "banner TopRight 320x50: show",
                                        "banner TopLeft 320x50: hide", "banner TopRight 320x50: hide"}));
}

// One press of a panel button: the state of the run before it, then what must hold after it.
struct ButtonCase {
    const char* button;
    float coins;
    int level;
    bool markerEntered;
    // Expected:
    float coinsAfter;
    int levelAfter;
    const char* load;  // nullptr: the scene stays
    // 0 makes the next run start from the beginning; 1 keeps the stored checkpoint for it.
    float checkpointAfter;
    int unlocked;  // n of a "lvl" + n key now 1, or 0
    // Compared only when the scene stays, so its value has no effect in cases with a load.
    const char* message;
};

constexpr const char* kNoCheckpoint = "You Don't Cross Any CheckPoint Or Maybe You Don't Have Enough Coins.";
constexpr const char* kNoSkip = "You Don't Have Enough Coins To Skip Level.";

// Checkpoint costs 50 coins and also needs a marker entered in this run: 49 coins are refused, 50
// leave 0, and 900 without a marker are refused. Skiplevel costs 500, so 800 leave 300; it raises
// the level and sets the key with the new number, 4 to 5 and key 5. Next raises the level for free
// and sets no key. Going from 19 to 20 leads to the menu and keeps the checkpoint, while the loads
// of "Game" through Next, Skiplevel and Restart clear it. Names match by case, so "restart" does
// nothing.
TEST(Gameplay, PanelButtonsChargeCheckAndMoveOnAsTheyShould) {
    // Every case starts as a checkpoint restart ("CheckPoint" = 1) to show who clears it.
    const ButtonCase cases[] = {
        {"Checkpoint", 49, 4, true, 49, 4, nullptr, 1, 0, kNoCheckpoint},
        {"Checkpoint", 50, 4, true, 0, 4, "Game", 1, 0, ""},
        {"Checkpoint", 900, 4, false, 900, 4, nullptr, 1, 0, kNoCheckpoint},
        {"Skiplevel", 499, 4, false, 499, 4, nullptr, 1, 0, kNoSkip},
        {"Skiplevel", 500, 4, false, 0, 5, "Game", 0, 5, ""},
        {"Skiplevel", 800, 19, false, 300, 20, "Menu", 1, 20, ""},
        {"Next", 10, 18, false, 10, 19, "Game", 0, 0, ""},
        {"Next", 10, 19, false, 10, 20, "Menu", 1, 0, ""},
        {"Restart", 10, 7, true, 10, 7, "Game", 0, 0, ""},
        {"Home", 10, 7, false, 10, 7, "Menu", 1, 0, ""},
        {"restart", 10, 7, false, 10, 7, nullptr, 1, 0, ""},
        {"", 10, 7, false, 10, 7, nullptr, 1, 0, ""},
    };
    for (const ButtonCase& c : cases) {
        RunWorld w;
        MenuStatics::LevelNo = c.level;
        // Stored before the first frame, because the controller reads its balance at start.
        keys::highscore.set(w.prefs(), c.coins);
        keys::CheckPoint.set(w.prefs(), 1.0f);
        LevelScene scene(w);
        sl::GameObject& bike = w.object("riding bike");
        auto& checkpoints = bike.addComponent<CheckPointController>();
        sl::BoxCollider& marker = w.tagged("marker", "Checkpoint");
        w.frames(1);
        if (c.markerEntered) checkpoints.onTriggerEnter(marker);

        w.duringFrame([&] { scene.gameplay->GamePlayButtons(c.button); });
        const std::string what = std::string("\"") + c.button + "\" with " + std::to_string(int(c.coins)) +
                                 " coins on level " + std::to_string(c.level);
        EXPECT_EQ(GameplayStatics::s, c.coinsAfter) << what;
        EXPECT_EQ(keys::highscore.get(w.prefs()), c.coinsAfter) << what;
        EXPECT_EQ(MenuStatics::LevelNo, c.levelAfter) << what;
        EXPECT_EQ(w.loads, c.load ? std::vector<std::string>{c.load} : std::vector<std::string>{}) << what;
        EXPECT_EQ(keys::CheckPoint.get(w.prefs()), c.checkpointAfter) << what;
        // No key has number 0, so a case with unlocked = 0 demands that all twenty keys stay at 0.
        for (int n = 1; n <= 20; ++n) EXPECT_EQ(keys::lvl(n).get(w.prefs()), n == c.unlocked ? 1 : 0) << what;
        // A load destroys the scene's objects, the message text among them, so it can be read only
        // if the scene stayed.
        if (!c.load) {
            EXPECT_EQ(scene.message->text(), c.message) << what;
        }
    }
}

TEST(Gameplay, APaidSkipShowsTheLoweredBalanceBeforeTheSceneGoes) {
    RunWorld w;
    keys::highscore.set(w.prefs(), 650.0f);
    LevelScene scene(w);
    w.frames(1);
    std::string shown;
    w.duringFrame([&] {
        scene.gameplay->GamePlayButtons("Skiplevel");
        // Copied inside the frame, while the text object still exists; afterwards the load has
        // removed it. 650 coins less 500 give "150".
        shown = scene.balance->text();
    });
    EXPECT_EQ(shown, "150");
}

TEST(Gameplay, DrivingRelaysSetTheBikesInputFlags) {
    struct Case {
        const char* what;
        std::vector<void (Gameplay::*)()> presses;
        bool accelerate, brake, left, right, leftORright;
    };
    // Either lean press raises leftORright and either release lowers it, while left and right
    // follow their own buttons. With right pressed, left pressed and left released, right is still
    // true but leftORright is false.
    const Case cases[] = {
        {"race", {&Gameplay::RaceDown}, true, false, false, false, false},
        {"race released", {&Gameplay::RaceDown, &Gameplay::RaceUp}, false, false, false, false, false},
        {"brake", {&Gameplay::BrakeDown}, false, true, false, false, false},
        {"brake released", {&Gameplay::BrakeDown, &Gameplay::BrakeUp}, false, false, false, false, false},
        {"lean back", {&Gameplay::LeftDown}, false, false, true, false, true},
        {"lean forward", {&Gameplay::RightDown}, false, false, false, true, true},
        // Letting go of one lean button ends the lean even while the other is held.
        {"both leans, one released", {&Gameplay::RightDown, &Gameplay::LeftDown, &Gameplay::LeftUp}, false, false,
         false, true, false},
        {"lean forward released", {&Gameplay::RightDown, &Gameplay::RightUp}, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        RunWorld w;
        LevelScene scene(w);
        // The start lowers input flags, so the presses have to come after this frame or they would
        // be undone.
        w.frames(1);
        for (auto press : c.presses) (scene.gameplay->*press)();
        EXPECT_EQ(BikeControllerStatics::accelerate, c.accelerate) << c.what;
        EXPECT_EQ(BikeControllerStatics::brake, c.brake) << c.what;
        EXPECT_EQ(BikeControllerStatics::left, c.left) << c.what;
        EXPECT_EQ(BikeControllerStatics::right, c.right) << c.what;
        EXPECT_EQ(BikeControllerStatics::leftORright, c.leftORright) << c.what;
    }
}

TEST(Gameplay, PromotionButtonsOpenTheirConfiguredStorePages) {
    RunWorld w;
    auto& platform = w.engine.addSystem(std::make_unique<sl::Platform>(w.engine, false));
    LevelScene scene(w);
    w.frames(1);
    scene.gameplay->CarAd();
    scene.gameplay->TruckAd();
    scene.gameplay->zombieAd();
    // The list keeps the order of the presses, so one comparison shows that each button opens its
    // own page and opens it once.
    EXPECT_EQ(platform.openedUrls(), (std::vector<std::string>{buildsettings::promoCarLink,
                                                                buildsettings::promoTruckLink,
                                                                buildsettings::promoZombieLink}));
}

TEST(Gameplay, SceneButtonsReachTheControllerAndTheBikeThroughTheirLinks) {
    RunWorld w;
    LevelScene scene(w);
    // Added before the first frame, since the controller looks for it on the active bike at start;
    // ForwardDown and ForwardUp below depend on it.
    scene.bikes[0]->addComponent<BikeController>();
    w.frames(1);
    ASSERT_NE(scene.gameplay->BK.get(), nullptr) << "the active bike's controller is found at start";
    Gameplay& g = *scene.gameplay;
    sl::Button& pause = w.object("Pause").addComponent<sl::Button>();
    sl::Button& race = w.object("race").addComponent<sl::Button>();
    sl::Button& forward = w.object("forward").addComponent<sl::Button>();
    // The link passes on the name of the button's object, here "Pause", so renaming that object
    // changes what a click does.
    linkPanelButton(pause, g);
    linkHeldButton(race, g, &Gameplay::RaceDown, &Gameplay::RaceUp);
    linkHeldButton(forward, g, &Gameplay::ForwardDown, &Gameplay::ForwardUp);

    pause.onClick();
    EXPECT_TRUE(scene.pausePanel->activeSelf()) << "the button's own name picks the panel action";
    race.onPress();
    EXPECT_TRUE(BikeControllerStatics::accelerate);
    race.onRelease();
    EXPECT_FALSE(BikeControllerStatics::accelerate);
    forward.onPress();  // through the bike controller's own handler
    EXPECT_TRUE(BikeControllerStatics::accelerate);
    forward.onRelease();
    EXPECT_FALSE(BikeControllerStatics::accelerate);

    scene.gameplay->gameObject().destroy();
    // This frame completes the destruction. From here on g and scene.gameplay dangle, and only the
    // buttons may be used.
    w.frames(1);
    // The flag was down before this press, so a press that still got through would raise it and be
    // noticed.
    race.onPress();
    EXPECT_FALSE(BikeControllerStatics::accelerate) << "a link to a controller that is gone does nothing";
}

}  // namespace
