// The game program as a developer starts it: headless runs, --set, --script and
// the exit codes that scripts and CI rely on.
#include "GameRun.h"

namespace {

class CommandLine : public GameRun {};

TEST_F(CommandLine, SettingsWrittenWithSetSurviveIntoTheNextRun) {
    ASSERT_EQ(runGame("--frames 3 --set highscore=250 --set lvl4=1"), 0) << output();
    EXPECT_EQ(runScript("expect-stored highscore 250\nexpect-stored lvl4 1\n"), 0) << output();
}

TEST_F(CommandLine, BadInputIsRejectedWithAClearMessage) {
    EXPECT_EQ(runGame("--frames 1 --set NoSuchKey=1"), 2);
    EXPECT_NE(output().find("NoSuchKey"), std::string::npos) << output();
    EXPECT_EQ(runGame("--frames 1 --set lvl4=many"), 2);
    EXPECT_EQ(runGame("--frames 1 --scene Nowhere"), 2);
    EXPECT_NE(output().find("Nowhere"), std::string::npos) << output();
}

TEST_F(CommandLine, FailedScriptExitsNonZeroWithLineExpectedAndFound) {
    EXPECT_EQ(runScript("set highscore 10\nwait 0.5\nexpect-stored highscore 11\n"), 1);
    EXPECT_NE(output().find("steps.script:3"), std::string::npos) << output();
    EXPECT_NE(output().find("expected 11, found 10"), std::string::npos) << output();
}

TEST_F(CommandLine, HelpListsTheFlags) {
    EXPECT_EQ(runGame("--help"), 0);
    for (const char* flag : {"--headless", "--frames", "--scene", "--data-dir", "--set", "--fixed-dt", "--seed",
                             "--script", "--screenshot", "--level"}) {
        EXPECT_NE(output().find(flag), std::string::npos) << flag;
    }
}

}  // namespace
