// The riding scene as a player meets it, driven by scripts through the real
// program: countdown, pause, stored layout and effect, panels and links.
#include "GameRun.h"

#include "engine/prefs/Prefs.h"

#include <limits>

namespace {

class RidingScene : public GameRun {};

TEST_F(RidingScene, CountdownPutsTheRiderOnAndPauseStretchesIt) {
    const char* script =
        "wait 1\n"
        "expect-active CountReady true\n"
        "expect-active ControllerCanvas false\n"
        "expect-active RidingCamera false\n"
        "key-hold escape\n"
        "wait-frames 2\n"
        "key-release escape\n"
        "expect-active PausePanel true\n"
        "expect-active GameplayCanvas false\n"
        "wait-frames 600\n"  // ten real seconds: a tenth of a second of paused game time
        "expect-active ControllerCanvas false\n"
        "click Resume\n"
        "wait-frames 3\n"
        "expect-active PausePanel false\n"
        "expect-active GameplayCanvas true\n"
        "wait 2.6\n"
        "expect-active ControllerCanvas true\n"
        "expect-active RidingCamera true\n"
        "expect-active StartRider false\n";
    EXPECT_EQ(runScript(script, "--level 0"), 0) << output();
}

TEST_F(RidingScene, StoredLayoutAndEffectApplyWhenTheRideStarts) {
    const char* script =
        "wait 4\n"
        "expect-position ThrottleButton 300 200 0 0.5\n"
        "expect-active Realistic true\n"
        "expect-active classic false\n"
        "expect-text highscoretext 120\n";
    EXPECT_EQ(runScript(script, "--level 3 --set ButtonX2=300 --set ButtonY2=200 --set ButtonZ2=0 --set ButtonX22=1 "
                                "--set effect=3 --set highscore=120"),
              0)
        << output();
}

// A settings file edited by hand: numbers no player could have, a word where a
// number belongs. The ride starts, the balance reads 0 and every driving button
// stays on the screen.
TEST_F(RidingScene, TamperedStoredValuesNeitherCrashNorStrandAControl) {
    {
        auto prefs = sl::Prefs::open(dir_ / "settings.db");
        prefs->setFloat("highscore", std::numeric_limits<float>::infinity());
        prefs->setString("quality", "ultra please");
        prefs->setFloat("effect", -3.0f);
        prefs->setFloat("ButtonX3", 1e30f);
        prefs->setFloat("ButtonY3", -1e30f);
        prefs->setFloat("ButtonX33", 1.0f);
        prefs->setFloat("s5", 1e9f);
        prefs->setFloat("s55", 1.0f);
        prefs->setFloat("t5", std::numeric_limits<float>::infinity());
        prefs->setFloat("t55", 1.0f);
    }
    const char* script =
        "wait 4.5\n"
        "expect-field Gameplay.s 9999999\n"
        "expect-active ControllerCanvas true\n"
        "expect-active classic true\n"
        "expect-position BrakeButton 1280 0 0 0.5\n"
        "key-hold up\n"
        "wait 2\n"
        "expect-field BodyTrigger.mycrash false\n";
    EXPECT_EQ(runScript(script, "--level 2"), 0) << output();
}

TEST_F(RidingScene, LevelGroupsPickTheirScenery) {
    EXPECT_EQ(runScript("wait 0.5\nexpect-active Canyon true\nexpect-active Yard false\n", "--level 9"), 0) << output();
    EXPECT_EQ(runScript("wait 0.5\nexpect-active Canyon false\nexpect-active Yard true\n", "--level 10"), 0) << output();
    // The backdrop shown has its meshes, made when it was first shown. A
    // headless run draws nothing and leaves them out, so this one draws.
    auto drawn = [&](const char* script, const char* level) {
        std::ofstream(dir_ / "drawn.script") << script;
        return runProgram("--log-level warn --data-dir " + dir_.string() + " --set RemoveAD=1 --frames 40 --screenshot " +
                          (dir_ / "shot.png").string() + " --level " + level + " --script " +
                          (dir_ / "drawn.script").string());
    };
    EXPECT_EQ(drawn("wait 0.5\nexpect-active Mesas true\n", "9"), 0) << output();
    EXPECT_EQ(drawn("wait 0.5\nexpect-active Factories true\nexpect-active Lamps true\n", "10"), 0) << output();
}

TEST_F(RidingScene, PauseMenuGoesHomeAndTheMenuStartsAFreshRide) {
    const char* script =
        "wait 4\n"
        "click Pause\n"
        "wait-frames 3\n"
        "expect-active PausePanel true\n"
        "click Home\n"
        "wait-frames 3\n"
        "expect-active MainMenu true\n"
        "set CheckPoint 1\n"
        "click Play\n"
        "wait-frames 3\n"
        "expect-stored CheckPoint 0\n"
        "click Mode1\n"
        "wait-frames 3\n"
        "click Level0\n"
        "wait-until 5 expect-active CountReady true\n"
        "expect-field Menu.LevelNo 0\n"
        "expect-active ControllerCanvas false\n";
    // Without ads: the pause panel would first show a full-screen one.
    EXPECT_EQ(runScript(script, "--level 2 --set RemoveAD=1"), 0) << output();
}

TEST_F(RidingScene, KeyboardThrottleRidesTheBikeForward) {
    const char* script =
        "wait 4\n"
        "key-hold up\n"
        "wait 3\n"
        "key-release up\n"
        "expect-field BikeController.isControllable true\n"
        "print-position Body\n";
    ASSERT_EQ(runScript(script, "--level 0 --log-level info"), 0) << output();
    const std::string out = output();
    const size_t at = out.find("Body at (");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_GT(std::stof(out.substr(at + 9)), 10.0f) << out;
}

TEST_F(RidingScene, CrashOpensTheFailPanelAndAPaidCheckpointRestartResumesAtTheMarker) {
    // Level 0's first checkpoint stands at x = 105.
    const char* script =
        "wait 4\n"
        "key-hold up\n"
        "wait 8.5\n"  // past the marker
        "key-release up\n"
        "key-hold down\n"
        "wait 2\n"
        "key-release down\n"
        "key-hold up\n"
        "key-hold left\n"  // from a crawl, a wheelie that goes over: the rider lands on his head
        "wait 5\n"
        "key-release left\n"
        "key-release up\n"
        "expect-field BodyTrigger.mycrash false\n"
        "expect-active FailPanel true\n"
        "expect-stored CheckPoint 1\n"
        "expect-stored CheckPointX 105 0.01\n"
        "click Checkpoint\n"
        "wait-frames 4\n"
        "expect-active ControllerCanvas true\n"
        "expect-active CountReady false\n"
        "expect-position Body 105 1.18 0 0.3\n";
    EXPECT_EQ(runScript(script, "--level 0 --set highscore=60"), 0) << output();
}

TEST_F(RidingScene, ARestartAtTheMarkerDoesNotArmTheNextRestart) {
    // Pay to resume at level 0's first checkpoint, then crash again before the next one.
    const char* script =
        "wait 4\n"
        "key-hold up\n"
        "wait 8.5\n"
        "key-release up\n"
        "key-hold down\n"
        "wait 2\n"
        "key-release down\n"
        "key-hold up\n"
        "key-hold left\n"
        "wait 5\n"
        "key-release left\n"
        "key-release up\n"
        "click Checkpoint\n"
        "wait-frames 4\n"
        "expect-position Body 105 1.18 0 0.3\n"
        "key-hold up\n"
        "key-hold left\n"
        "wait 6\n"
        "expect-active FailPanel true\n"
        "click Checkpoint\n"
        "wait-frames 3\n"
        "expect-active FailPanel true\n"
        "expect-text CkeckSkip You Don't Cross Any CheckPoint Or Maybe You Don't Have Enough Coins.\n";
    EXPECT_EQ(runScript(script, "--level 0 --set highscore=100"), 0) << output();
}

TEST_F(RidingScene, CheckpointRestartIsRefusedWithoutAMarkerEnteredThisRun) {
    const char* script =
        "wait 4\n"
        "key-hold up\n"
        "key-hold left\n"
        "wait 6\n"
        "expect-active FailPanel true\n"
        "click Checkpoint\n"
        "wait-frames 3\n"
        "expect-active FailPanel true\n"
        "expect-text CkeckSkip You Don't Cross Any CheckPoint Or Maybe You Don't Have Enough Coins.\n"
        "click Skiplevel\n"
        "wait-frames 3\n"
        "expect-text CkeckSkip You Don't Have Enough Coins To Skip Level.\n";
    EXPECT_EQ(runScript(script, "--level 0 --set highscore=100"), 0) << output();
}

TEST_F(RidingScene, WithAScriptTheAutopilotLeavesTheGameRunningToTheCompletePanel) {
    const char* script =
        "wait-until 150 expect-active CompletePanel true\n"
        "wait-frames 2\n"
        "expect-text CRASHESValue 0/3\n"
        "expect-text CRASHESVerdict Completed\n"
        "expect-active Next true\n"
        // The run's coin label is hidden with the overlay; the course's coins are another object.
        "expect-active Coins false\n"
        "expect-active CourseCoins true\n";
    EXPECT_EQ(runScript(script, "--level 0 --autopilot"), 0) << output();
    EXPECT_NE(output().find("result: level=0 finished=1 crashed=0"), std::string::npos) << output();
}

TEST_F(RidingScene, ARestartedRunStartsFromNoCoinsWhileTheCountdownRuns) {
    // The autopilot's run picks up coins; the next run's countdown must not show
    // them. No ads: the complete panel's full-screen ad would take the click.
    const char* script =
        "wait-until 150 expect-active CompletePanel true\n"
        "wait-frames 60\n"  // the panel has slid in
        "click Restart\n"
        "wait 1\n"
        "expect-active ControllerCanvas false\n"
        "expect-text RunCoinCount 0/30\n"
        "expect-field BodyTrigger.Coincount 0\n"
        "expect-field BodyTrigger.finish false\n";
    EXPECT_EQ(runScript(script, "--level 0 --autopilot --set RemoveAD=1"), 0) << output();
}

TEST_F(RidingScene, TheStoredBestAndTheGhostShowWhileRiding) {
    const char* firstRide =
        "wait 2\n"
        "expect-active RideBestBack false\n"
        "expect-active CourseProgressGhost false\n";
    ASSERT_EQ(runScript(firstRide, "--level 0"), 0) << output();
    ASSERT_EQ(runGame("--level 0 --autopilot"), 0) << output();
    // The autopilot's run stored a best and its ghost; the label shows what is stored.
    const char* nextRide =
        "set best0 38.5\n"
        "wait 6\n"
        "expect-text RideBestTime BEST 38.5\n"
        "expect-active CourseProgressGhost true\n";
    EXPECT_EQ(runScript(nextRide, "--level 0"), 0) << output();
}

}  // namespace
