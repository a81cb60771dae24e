// One run end to end: the level controller, the rider's trigger and both result
// panels with their components, driven through frames.
#include "LevelScene.h"
#include "RiderOnBike.h"

#include "game/riding/GameplayAds.h"
#include "game/riding/GameplayLock.h"
#include "game/riding/Targets.h"
#include "game/riding/failcompleteCoins.h"
#include "game/riding/timer.h"
#include "game/state/Keys.h"
#include "game/state/NumberFormat.h"

#include <gtest/gtest.h>

namespace {

using runtest::LevelScene;
using runtest::RiderOnBike;
using runtest::RunWorld;

// Plays whole runs through the level controller, the rider's trigger and the result panels
// together, checking that they agree on coins, crashes, time and the stored balance. The pieces
// communicate through shared static fields and the stored settings, so the world, which resets
// those fields, is created before a test sets any. Panels are fitted out while still closed, then
// frames are run until the controller opens them. Touches are injected by hand between those
// frames.
struct ResultPanel {
    Targets* targets;
    sl::Text *coin, *crash, *time;
};

// Adds the paying, advertising and target components to a panel that is still inactive, so they
// first become enabled when the controller opens it. Each label is stored in both the Targets
// component and the returned struct.
ResultPanel fitOut(RunWorld& w, sl::GameObject& panel, sl::GameObject& overlay) {
    panel.addComponent<failcompleteCoins>();
    panel.addComponent<GameplayAds>().GameplayCanvas = &overlay;
    ResultPanel p{};
    p.targets = &panel.addComponent<Targets>();
    p.coin = p.targets->coin = &w.object("coin", true, &panel).addComponent<sl::Text>();
    p.crash = p.targets->crash = &w.object("crash", true, &panel).addComponent<sl::Text>();
    p.time = p.targets->time = &w.object("time", true, &panel).addComponent<sl::Text>();
    return p;
}

TEST(OneRun, ACrashThenTheEndMarkerOpensBothPanelsAndPaysTheRunOnce) {
    RunWorld w;
    // Has to follow the RunWorld, whose constructor puts the shared fields back to their starting
    // values.
    MenuStatics::LevelNo = 6;
    keys::highscore.set(w.prefs(), 300.0f);
    LevelScene scene(w);
    ResultPanel fail = fitOut(w, *scene.failPanel, *scene.gameplayCanvas);
    ResultPanel complete = fitOut(w, *scene.completePanel, *scene.gameplayCanvas);
    // Fitted to the complete panel alone; level 7 is expected to be unlocked after level 6 once
    // that panel has opened.
    scene.completePanel->addComponent<GameplayLock>();
    sl::GameObject& clock = w.object("clock", true, scene.gameplayCanvas);
    clock.addComponent<sl::Text>();
    clock.addComponent<timer>();
    RiderOnBike rider(w);
    w.run(4.5f);  // the countdown

    // Five points a coin: 3 coins make 15, which takes the balance from 300 to 315 and shows as 3
    // of 30.
    for (int i = 0; i < 3; ++i) rider.touch(runtest::makeCoin(w));
    rider.touch(w.tagged("rock", "Untagged"));
    w.run(1.1f);
    ASSERT_TRUE(scene.failPanel->activeSelf());
    EXPECT_FALSE(scene.gameplayCanvas->activeSelf());
    EXPECT_EQ(keys::highscore.get(w.prefs()), 315.0f);
    EXPECT_EQ(fail.coin->text(), "3/30");
    EXPECT_EQ(fail.crash->text(), "1/3");
    // Kept as text so that the second panel, opened up to 3.1 s later, can be compared with
    // exactly what the first one showed.
    const std::string stoppedClock = fail.time->text();
    EXPECT_NEAR(timer::tmer, 1.0f + 5.55f, 0.05f) << "one second at the start, then the ride up to the panel";

    rider.touch(w.tagged("end", "EndRider"));  // the wreck slides over the line
    w.run(3.1f);
    ASSERT_TRUE(scene.completePanel->activeSelf());
    EXPECT_EQ(keys::highscore.get(w.prefs()), 315.0f) << "the second panel pays nothing more";
    EXPECT_EQ(GameplayStatics::s, 315.0f);
    EXPECT_EQ(keys::lvl(7).get(w.prefs()), 1);
    EXPECT_EQ(complete.time->text(), stoppedClock) << "the clock stopped when the first panel opened";
}

TEST(OneRun, TheClockStopsAtTheLineNotWhenTheCompletePanelOpens) {
    RunWorld w;
    LevelScene scene(w);
    // The fail panel stays bare here because this run has no crash.
    ResultPanel complete = fitOut(w, *scene.completePanel, *scene.gameplayCanvas);
    sl::GameObject& clock = w.object("clock", true, scene.gameplayCanvas);
    clock.addComponent<sl::Text>();
    clock.addComponent<timer>();
    RiderOnBike rider(w);
    w.run(6.0f);

    rider.touch(w.tagged("end", "EndRider"));
    // Read straight after the touch with no frame between, so the touch itself must stop the
    // clock; a single further frame would add about 0.017 s and fail the comparison below.
    const float atTheLine = timer::tmer;
    w.run(3.1f);
    ASSERT_TRUE(scene.completePanel->activeSelf());
    EXPECT_FLOAT_EQ(timer::tmer, atTheLine);
    EXPECT_EQ(complete.time->text(), formatF1(atTheLine));
}

}  // namespace
