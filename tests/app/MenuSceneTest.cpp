// The main menu as a new player meets it, driven by scripts through the real
// program from a fresh install: the way into a ride, the settings, and the
// way out. They open the menu scene itself (`--scene Menu`); the first-run
// content a fresh install meets first is tested in FirstRunTest.cpp.
#include "GameRun.h"

namespace {

class MenuScene : public GameRun {};

TEST_F(MenuScene, AFreshInstallRidesLevelElevenThroughTheYardAndTheLoadingScreen) {
    const char* script =
        "wait-frames 2\n"
        "expect-text highscoretext 0\n"
        "click Play\n"
        "wait-frames 3\n"
        "expect-active ModeSelect true\n"
        "expect-active MainMenu false\n"
        "click Mode2\n"
        "wait-frames 3\n"
        "expect-active YardLevels true\n"
        "expect-active Lock11 true\n"
        "click Level10\n"
        "wait 0.8\n"
        "expect-active LoadingScreen true\n"
        "expect-text LoadingLevel LEVEL 11\n"
        "expect-text LoadingWorld THE YARD\n"
        "wait-until 3 expect-active Yard true\n"
        "expect-field Menu.LevelNo 10\n"
        "expect-active Level10 true\n"
        "expect-active Level0 false\n"
        "expect-stored CheckPoint 0\n"
        "wait-until 5 expect-active ControllerCanvas true\n";
    EXPECT_EQ(runScript(script, "--scene Menu"), 0) << output();
}

TEST_F(MenuScene, SettingsAreStoredAtOnceAndTheEffectReachesTheNextRide) {
    const char* script =
        "wait-frames 2\n"
        "click Setting\n"
        "wait-frames 3\n"
        "click Ultra\n"
        "wait-frames 3\n"
        "click Realistic\n"
        "wait-frames 3\n"
        "expect-stored quality 5\n"
        "expect-stored effect 3\n"
        "expect-active Qualities4 true\n"
        "expect-active Qualities3 false\n"
        "click audio\n"
        "wait-frames 3\n"
        "expect-active AudioPage true\n"
        "expect-stored Music00 absent\n"
        "click SettingBack\n"
        "wait-frames 3\n"
        "click Play\n"
        "wait-frames 3\n"
        "click Mode1\n"
        "wait-frames 3\n"
        "click Level0\n"
        "wait-until 4 expect-active StartRider true\n"
        "wait-frames 2\n"
        "expect-active Canyon true\n"
        "expect-active Realistic true\n"
        "expect-active classic false\n";
    // Without ads: the level's interstitial would hold the loading screen until closed.
    EXPECT_EQ(runScript(script, "--scene Menu --set RemoveAD=1"), 0) << output();
}

TEST_F(MenuScene, EscapeAsksBeforeQuittingAndAnUnlockedLevelOpens) {
    const char* script =
        "wait-frames 2\n"
        "key-hold escape\n"
        "wait-frames 2\n"
        "key-release escape\n"
        "wait 0.5\n"
        "expect-active ExitConfirmation true\n"
        "key-hold escape\n"  // backs out with "No"
        "wait-frames 2\n"
        "key-release escape\n"
        "wait 0.5\n"
        "click Play\n"
        "wait-frames 3\n"
        "click Mode1\n"
        "wait-frames 3\n"
        "expect-active Lock5 true\n"
        "expect-active Lock4 false\n"
        "click Level4\n"
        "wait 1\n"
        "expect-active LoadingScreen true\n"
        "expect-field Menu.LevelNo 4\n"
        "quit\n";
    // Without ads: the exit confirmation's video would hold the game clock.
    EXPECT_EQ(runScript(script, "--scene Menu --set lvl4=1 --set RemoveAD=1"), 0) << output();
}

TEST_F(MenuScene, TheGarageButtonsOpenTheGarageAndItsBackButtonReturns) {
    EXPECT_EQ(runScript("wait-frames 2\nclick Garage\nwait-frames 3\nexpect-active Garage true\n"
                        "click BackToMainMenu\nwait-frames 3\nexpect-active MainMenu true\n"
                        "click Coinpurchase\nwait-frames 3\nclick CoinGarage\nwait-frames 3\nexpect-active Garage true\n",
                        "--scene Menu"),
              0)
        << output();
}

}  // namespace
