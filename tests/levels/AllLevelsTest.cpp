// Every level can be ridden to the end: the autopilot, pressing only the
// driving handlers a player's buttons press, finishes each of the twenty
// without crashing, in a headless run of the real program, in a time that wins
// at least the level's silver medal.
#include "app/runner/AppRunner.h"
#include "game/content/levels/LevelLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string rideWithAutopilot(int level) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("stuntline-level-" + std::to_string(::getpid()) + "-" + std::to_string(level));
    std::filesystem::remove_all(dir);
    std::vector<std::string> args = {"stuntline", "--headless", "--autopilot", "--log-level", "warn",
                                     "--level",   std::to_string(level),       "--data-dir",  dir.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    const int status = sl::app::runFromCommandLine(static_cast<int>(argv.size()), argv.data());
    std::string out = ::testing::internal::GetCapturedStdout();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(status, 0);
    return out;
}

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, AutopilotFinishesWithoutACrash) {
    const int level = GetParam();
    const std::string out = rideWithAutopilot(level);
    const std::string prefix = "result: level=" + std::to_string(level) + " finished=1 crashed=0";
    EXPECT_NE(out.find(prefix), std::string::npos) << out;

    const auto level_ = levels::loadLevel(std::filesystem::path(STUNTLINE_LEVELS_SOURCE) / levels::levelFileName(level));
    ASSERT_TRUE(level_ && level_->medals);
    const size_t at = out.find(" time=");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_LE(std::stof(out.substr(at + 6)), level_->medals->silver) << out;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(0, 20));

}  // namespace
