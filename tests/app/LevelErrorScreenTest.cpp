// A level whose file does not load, as a player meets it: the riding scene
// shows why and a way home instead of a ride, and the log has the full message.
#include "GameRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace {

class LevelErrorScreen : public GameRun {
protected:
    // The twenty shipped levels, level 4 with a string where a number goes.
    void SetUp() override {
        GameRun::SetUp();
        levels_ = dir_ / "levels";
        std::filesystem::create_directories(levels_);
        const std::filesystem::path shipped = std::filesystem::path(std::getenv("STUNTLINE_SOURCE_DIR")) / "levels";
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            std::filesystem::copy_file(entry.path(), levels_ / entry.path().filename());
        std::ifstream in(levels_ / "level04.toml");
        std::stringstream text;
        text << in.rdbuf();
        std::string broken = text.str();
        const size_t at = broken.find("\nheight = ");
        ASSERT_NE(at, std::string::npos);
        brokenLine_ = 2 + static_cast<int>(std::count(broken.begin(), broken.begin() + static_cast<long>(at), '\n'));
        broken.insert(at + 10, "\"tall\" # ");
        std::ofstream(levels_ / "level04.toml") << broken;
        setenv("STUNTLINE_LEVELS_DIR", levels_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("STUNTLINE_LEVELS_DIR");
        GameRun::TearDown();
    }

    std::filesystem::path levels_;
    int brokenLine_ = 0;
};

TEST_F(LevelErrorScreen, SaysWhyShowsNoRideAndGoesHome) {
    const std::string reason =
        "level04.toml:" + std::to_string(brokenLine_) + ": sections[1].height: expected a number, found a string";
    const std::string script =
        "wait 0.5\n"
        "expect-active LevelErrorPanel true\n"
        "expect-text LevelErrorTitle This level could not be loaded\n"
        "expect-text LevelErrorText " + reason + "\n"
        // Past the whole countdown: nothing of a ride ever appears.
        "wait 5\n"
        "expect-active LevelErrorPanel true\n"
        "expect-active CountReady missing\n"
        "expect-active CountGo missing\n"
        "expect-active ControllerCanvas missing\n"
        "expect-active ThrottleButton missing\n"
        "expect-active Body missing\n"
        "expect-active Clock missing\n"
        "click LevelErrorHome\n"
        "wait-frames 3\n"
        "expect-active LevelErrorPanel missing\n"
        "expect-active MainMenu true\n";
    EXPECT_EQ(runScript(script, "--level 4"), 0) << output();
    // The log names the file by its whole path.
    EXPECT_NE(output().find((levels_ / "level04.toml").generic_string() + ":" + std::to_string(brokenLine_) +
                            ": sections[1].height"),
              std::string::npos)
        << output();
}

// A FIFO where a level file should be is refused at once: its ride shows why,
// and the level select (which reads every level's medal times once a best time
// is stored) still opens.
TEST_F(LevelErrorScreen, AFifoForALevelFileIsRefusedNotWaitedOn) {
    std::filesystem::remove(levels_ / "level04.toml");
    ASSERT_EQ(mkfifo((levels_ / "level04.toml").c_str(), 0644), 0);
    const std::string script =
        "wait 0.5\n"
        "expect-active LevelErrorPanel true\n"
        "expect-text LevelErrorText level04.toml: cannot open the level file: a FIFO, not a regular file\n"
        "click LevelErrorHome\n"
        "wait-frames 3\n"
        "click Play\n"
        "wait 1\n"
        "click Mode1\n"
        "wait 1\n"
        "expect-active CanyonLevels true\n";
    EXPECT_EQ(runScript(script, "--level 4 --set best4=40 --set best2=40"), 0) << output();
}

TEST_F(LevelErrorScreen, AutopilotReportsARunThatNeverStarted) {
    EXPECT_EQ(runGame("--autopilot --level 4"), 0) << output();
    EXPECT_NE(output().find("result: level=4 finished=0 crashed=0"), std::string::npos) << output();
}

}  // namespace
