// The game program as a developer starts it: headless runs, --set, --script and
// the exit codes that scripts and CI rely on (0 passed, 1 a script failed, 2 a
// command line or script refused before the run).
#include "GameRun.h"

#include <filesystem>

namespace {

// The run helpers return the program's exit code, and output() is read straight after the run it
// belongs to. Runs within one test can share the data folder, which the first test below relies
// on.
class CommandLine : public GameRun {};

// The second run is given no --set, so the values it finds can only have come from what the first
// run stored.
TEST_F(CommandLine, SettingsWrittenWithSetSurviveIntoTheNextRun) {
    ASSERT_EQ(runGame("--frames 3 --set highscore=250 --set lvl4=1"), 0) << output();
    EXPECT_EQ(runScript("expect-stored highscore 250\nexpect-stored lvl4 1\n"), 0) << output();
}

// Covers a key that does not exist, a word where a key takes a number, and an unknown scene. All
// are refused with 2, before any frame is run.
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

// nan and inf have rows of their own because common number parsers accept both words, and a nan is
// neither below a lower limit nor above an upper one, so a plain range check would let it through.
// Level 20 is the first number past the twenty levels, which count from 0.
TEST_F(CommandLine, EveryNumberFlagAndValueIsCheckedAndTheRefusalNamesTheFlag) {
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--headless --fixed-dt nan", "--fixed-dt: 'nan' is not a finite number"},
        {"--headless --fixed-dt inf", "--fixed-dt: 'inf' is not a finite number"},
        {"--headless --fixed-dt 0", "--fixed-dt: '0' is out of range"},
        {"--headless --frames -5", "--frames: '-5' is out of range"},
        {"--headless --frames 1e30", "--frames: '1e30' is out of range"},
        {"--headless --frames 2.5", "--frames: '2.5' is not a whole number"},
        {"--headless --level 1e20", "--level: '1e20' is out of range"},
        {"--headless --level 20", "--level: '20' is out of range"},
        {"--headless --bike nan", "--bike: 'nan' is not a finite number"},
        {"--headless --seed -1", "--seed: '-1' is out of range"},
        {"--width 1e9", "--width: '1e9' is out of range"},
        {"--height many", "--height: 'many' is not a number"},
        {"--headless --log-level verbose", "--log-level"},
        {"--headless --data-dir ''", "--data-dir: an empty folder name"},
        {"--headless --screenshot shot.png", "--screenshot: a headless run renders nothing"},
        {"--headless --no-such-flag", "--no-such-flag"},
        {"--bench --headless", "--bench: runs its own scenes in a window"},
        {"--headless --bench-json out.json", "--bench-json, --bench-scenes and --bench-add belong to --bench"},
        {"--headless --course /no/such/course.toml", "--course"},
        {"--headless --level 0 --progress", "--progress: reports the autopilot's ride; add --autopilot"},
        {"--headless --import-course /no/such/course.toml", "--import-course"},
    };
    for (const auto& c : cases) {
        // The valid --frames 1 comes after the row's own arguments. In the three rows with a bad
        // --frames it must not make up for the earlier value, and in the others it keeps the run
        // short should the program wrongly accept the row.
        EXPECT_EQ(runProgram(std::string(c.args) + " --frames 1"), 2) << c.args << "\n" << output();
        EXPECT_NE(output().find(c.message), std::string::npos) << c.args << "\n" << output();
    }
    // Checked once after all the rows: arguments have to be judged before any data folder is
    // opened, so one refused run that creates it fails the test.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "stuntline")) << "a refused run opened the user's data folder";
}

// The first row has a good line before the bad one. Code 2 shows that the whole script is read
// before its first step runs, and the 2 in the message that the line is counted within the file.
TEST_F(CommandLine, BadScriptArgumentsAreRefusedBeforeTheRunWithFileAndLine) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"log fine\nwait nan\n", "steps.script:2: wait SECONDS: 'nan' is not a finite number"},
        {"wait-frames -5\n", "steps.script:1: wait-frames N: '-5' is out of range"},
        {"wait 1e30\n", "steps.script:1: wait SECONDS: '1e30' is out of range"},
        {"load 1e20\n", "steps.script:1: build index '1e20' is out of range"},
        {"key-hold nosuchkey\n", "steps.script:1: unknown key 'nosuchkey'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runScript(c.script), 2) << c.script;
        EXPECT_NE(output().find(c.message), std::string::npos) << c.script << "\n" << output();
    }
}

TEST_F(CommandLine, AScriptCutShortFailsNamingTheFirstStepThatDidNotComplete) {
    // --frames ends the run during the wait: the expectation after it never runs.
    EXPECT_EQ(runScript("set highscore 10\nwait 1\nexpect-stored highscore 10\n", "--frames 10"), 1);
    EXPECT_NE(output().find("steps.script:2: wait 1: cut short"), std::string::npos) << output();
    // Quitting from the menu's exit confirmation, with a step left.
    EXPECT_EQ(runScript("wait-frames 2\nclick SettingPanel\nwait 0.5\nclick Exit\nwait 0.5\nclick Yes\nwait 1\n"
                        "expect-active Title true\n",
                        "--scene Menu"),
              1);
    EXPECT_NE(output().find("steps.script:7: wait 1: cut short"), std::string::npos) << output();
}

TEST_F(CommandLine, ExpectQuitPassesWhenTheProgramQuitsThereAndFailsWhenItDoesNot) {
    EXPECT_EQ(runScript("wait-frames 2\nclick SettingPanel\nwait 0.5\nclick Exit\nwait 0.5\nclick Yes\nexpect-quit\n",
                        "--scene Menu"),
              0)
        << output();
    // Nothing asks the program to quit here, so the step must give up after its own limit instead
    // of waiting on.
    EXPECT_EQ(runScript("wait-frames 2\nexpect-quit 0.5\n", "--scene Menu"), 1);
    EXPECT_NE(output().find("steps.script:2: expect-quit 0.5: the program did not quit within 0.5 s"),
              std::string::npos)
        << output();
    // A quit as the last step leaves nothing undone, so the run passes where the scripts cut short
    // above fail.
    EXPECT_EQ(runScript("log leaving\nquit\n"), 0) << output();
}

// The bike is left alone and nothing crashes it, so the fail panel stays hidden for the whole
// second. The message must carry both the waiting step and the check inside it, with the value
// last found.
TEST_F(CommandLine, WaitUntilTimesOutNamingTheStepItWaitedFor) {
    EXPECT_EQ(runScript("wait-until 1 expect-active FailPanel true\n", "--level 0"), 1);
    EXPECT_NE(output().find("steps.script:1: wait-until 1 expect-active FailPanel true: still not true after 1 s: "
                            "expect-active FailPanel true (expected true, found false)"),
              std::string::npos)
        << output();
}

// The field is set in the menu and read again after the scene change, so it has to outlive the
// menu. Checking that Level0 is inactive rules out the first level having been built as well or
// instead.
TEST_F(CommandLine, SetFieldChangesWhatTheGameDoesNext) {
    // The riding scene builds the level the menu chose.
    EXPECT_EQ(runScript("set-field Menu.LevelNo 10\nload Game\nwait 0.5\nexpect-field Menu.LevelNo 10\n"
                        "expect-active Level10 true\nexpect-active Level0 false\nexpect-active Yard true\n",
                        "--scene Menu"),
              0)
        << output();
}

TEST_F(CommandLine, HelpListsTheFlags) {
    EXPECT_EQ(runGame("--help"), 0);
    // This is a selection and not the full set: --bike and --width, for example, are accepted
    // flags that are not looked for. A new flag is checked here only once it is added to the list.
    for (const char* flag : {"--headless", "--frames", "--scene", "--data-dir", "--set", "--fixed-dt", "--seed",
                             "--script", "--screenshot", "--level"}) {
        EXPECT_NE(output().find(flag), std::string::npos) << flag;
    }
}

}  // namespace

namespace {

// A level the bench cannot ride is unmeasured in its table, a miss, never a
// pass at 0 ms.
TEST_F(CommandLine, BenchMarksALevelItCouldNotRideAsUnmeasured) {
    ::setenv("STUNTLINE_LEVELS_DIR", (dir_ / "no-levels").c_str(), 1);
    // The exit code is left unchecked, as only the printed table matters here.
    runProgram("--bench --bench-scenes level0 --data-dir " + dir_.string());
    ::unsetenv("STUNTLINE_LEVELS_DIR");
    // The variable is already unset by now, because a failing ASSERT below leaves the test at once
    // and would otherwise pass the setting on to later tests in this process.
    const std::string out = output();
    for (const char* figure : {"frame_ms_median[level0]", "frame_ms_p99[level0]", "frame_core_ms[level0]"}) {
        const size_t at = out.find(figure);
        ASSERT_NE(at, std::string::npos) << figure << "\n" << out;
        // Cut to the one line, so that the dash and the miss must stand in this figure's own row
        // and cannot be borrowed from another. The ASSERT above is needed first, since substr
        // throws when it starts past the end.
        const std::string row = out.substr(at, out.find('\n', at) - at);
        EXPECT_NE(row.find(" - "), std::string::npos) << row;
        EXPECT_NE(row.find("miss"), std::string::npos) << row;
    }
}

}  // namespace
