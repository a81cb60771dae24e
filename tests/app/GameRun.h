// Runs the game program in a fresh data directory, the way a developer or CI
// starts it, and gives back its exit status and output.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class GameRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("stuntline-run-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the game headless with `args`; returns its exit status.
    int runGame(const std::string& args) { return runProgram("--headless --log-level warn --data-dir " + dir_.string() + " " + args); }
    // Runs the game with only `args` (the user's data folder, should one be
    // used, is inside the test's directory); returns its exit status.
    int runProgram(const std::string& args) {
        const std::string command = "XDG_DATA_HOME=" + dir_.string() + " " + std::string(STUNTLINE_BINARY) + " " +
                                    args + " > " + (dir_ / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Runs `script` against the game started with `args`.
    int runScript(const std::string& script, const std::string& args = "") {
        const std::filesystem::path p = dir_ / "steps.script";
        std::ofstream(p) << script;
        return runGame(args + " --script " + p.string());
    }
    std::string output() const {
        std::ifstream in(dir_ / "out.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path dir_;
};
