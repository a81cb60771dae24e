// The first run as a new player meets it, through the real program: the
// intro, the picture puzzle solved by clicks on its tiles, the menu it hands
// over to, and the next start, which opens on the menu at once.
#include "GameRun.h"

#include <string>

namespace {

class FirstRun : public GameRun {};

// Clicks that bring every tile upright from the turns the puzzle starts with.
std::string solvePuzzle() {
    std::string steps;
    for (const auto& [tile, clicks] : {std::pair{0, 3}, {1, 1}, {3, 2}, {4, 3}, {5, 1}}) {
        for (int i = 0; i < clicks; ++i) steps += "click Tile" + std::to_string(tile) + "\nwait 0.3\n";
    }
    return steps;
}

// A key pressed and let go, then time for what it started (a tile's quarter turn).
std::string press(const char* key) {
    return std::string("key-hold ") + key + "\nwait-frames 2\nkey-release " + key + "\nwait 0.3\n";
}

// A player with only a keyboard (or a gamepad's d-pad and A) is not stuck on a
// fresh install: the arrows move between the tiles and return turns one.
TEST_F(FirstRun, TheKeyboardAloneSolvesThePuzzleAndReachesTheMenu) {
    std::string script = "wait-until 26 expect-active Tile0 true\n" + press("down");  // shows the focus, on Tile0
    auto turns = [&](int n) {
        for (int i = 0; i < n; ++i) script += press("return");
    };
    turns(3);  // Tile0
    script += press("right");
    turns(1);  // Tile1
    script += press("right") + press("down");
    turns(1);  // Tile5
    script += press("left");
    turns(3);  // Tile4
    script += press("left");
    turns(2);  // Tile3
    script +=
        "expect-active winText true\n"
        "expect-stored Scene 1\n"
        "wait-until 3 expect-active MainMenu true\n";
    EXPECT_EQ(runScript(script), 0) << output();
}

TEST_F(FirstRun, AFreshStartPlaysTheIntroThenThePuzzleThenTheMenuWhereARideStarts) {
    const std::string script =
        "wait-frames 2\n"
        "expect-active cam true\n"
        "expect-active MenuCanvas false\n"
        "expect-stored Scene absent\n"
        "wait-until 21 expect-active Loading true\n"
        "expect-stored Scene 1\n"
        "expect-active cam3 true\n"
        "wait-until 4 expect-active Tile0 true\n"
        "expect-active StartScene false\n"
        "expect-active winText false\n" +
        solvePuzzle() +
        "expect-active winText true\n"
        "expect-field SceneControl.youWin true\n"
        "expect-active MenuCanvas false\n"
        "click Tile2\n"  // after the win: nothing turns
        "wait-until 3 expect-active MainMenu true\n"
        "expect-active winText false\n"
        "expect-active Tile0 false\n"
        "expect-active MenuBackground true\n"
        "click Play\n"
        "wait-frames 3\n"
        "click Mode1\n"
        "wait-frames 3\n"
        "click Level0\n"
        "wait-until 4 expect-active StartRider true\n";
    // Without ads: the level's interstitial would hold the loading screen until closed.
    EXPECT_EQ(runScript(script, "--set RemoveAD=1"), 0) << output();
    // The next start goes straight to the menu.
    EXPECT_EQ(runScript("wait-frames 2\nexpect-active MainMenu true\nexpect-active FirstRun false\n"
                        "expect-active Tile0 missing\nexpect-active cam missing\nwait 25\nexpect-active MainMenu true\n"),
              0)
        << output();
}

TEST_F(FirstRun, ThePuzzleWonIsStoredAtOnceAndTheSceneMenuNeverShowsFirstRunContent) {
    EXPECT_EQ(runScript("wait-until 24 expect-active Tile0 true\nset Scene 0\n" + solvePuzzle() + "expect-stored Scene 1\nquit\n"),
              0)
        << output();
    // The scene "Menu" is the menu alone, first run or not.
    EXPECT_EQ(runScript("wait-frames 2\nexpect-active MainMenu true\nexpect-active FirstRun missing\n", "--scene Menu --set Scene=0"),
              0)
        << output();
}

}  // namespace
