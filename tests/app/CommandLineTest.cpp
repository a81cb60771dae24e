// The game program as a developer starts it: headless runs, --set, --script and
// the exit codes that scripts and CI rely on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("stuntline-cli-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the game with `args`; returns its exit status.
    int runGame(const std::string& args) {
        const std::string command = std::string(STUNTLINE_BINARY) + " --headless --log-level warn --data-dir " +
                                    dir_.string() + " " + args + " > " + (dir_ / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() const {
        std::ifstream in(dir_ / "out.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path writeScript(const std::string& text) {
        const fs::path p = dir_ / "steps.script";
        std::ofstream(p) << text;
        return p;
    }

    fs::path dir_;
};

TEST_F(CommandLine, SettingsWrittenWithSetSurviveIntoTheNextRun) {
    ASSERT_EQ(runGame("--frames 3 --set highscore=250 --set lvl4=1"), 0) << output();
    const fs::path script = writeScript("expect-stored highscore 250\nexpect-stored lvl4 1\n");
    EXPECT_EQ(runGame("--script " + script.string()), 0) << output();
}

TEST_F(CommandLine, BadInputIsRejectedWithAClearMessage) {
    EXPECT_EQ(runGame("--frames 1 --set NoSuchKey=1"), 2);
    EXPECT_NE(output().find("NoSuchKey"), std::string::npos) << output();
    EXPECT_EQ(runGame("--frames 1 --set lvl4=many"), 2);
    EXPECT_EQ(runGame("--frames 1 --scene Nowhere"), 2);
    EXPECT_NE(output().find("Nowhere"), std::string::npos) << output();
}

TEST_F(CommandLine, FailedScriptExitsNonZeroWithLineExpectedAndFound) {
    const fs::path script = writeScript("set highscore 10\nwait 0.5\nexpect-stored highscore 11\n");
    EXPECT_EQ(runGame("--script " + script.string()), 1);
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
