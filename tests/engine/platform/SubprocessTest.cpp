// A program run beside the game: its lines read as they come without waiting,
// its end seen, and a child still running killed and reaped when its handle
// goes, so no process outlives what started it.
#include "engine/platform/Subprocess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace {

// Reads until `done` holds or five seconds pass.
template <class Done>
std::vector<std::string> readUntil(sl::Subprocess& p, Done done) {
    std::vector<std::string> lines;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done(lines) && std::chrono::steady_clock::now() < until) {
        sl::Subprocess::waitForAny({&p}, 50);
        p.ended();  // the last part line comes once the end is seen
        for (std::string& l : p.readLines()) lines.push_back(std::move(l));
    }
    return lines;
}

TEST(Subprocess, ReadsWholeLinesAndTheLastPartOneAndSeesTheEnd) {
    std::string why;
    auto p = sl::Subprocess::start("/bin/sh", {"-c", "echo one; echo two >&2; printf three; exit 3"}, why);
    ASSERT_TRUE(p) << why;
    const auto lines = readUntil(*p, [](const auto& l) { return l.size() >= 3; });
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(p->ended());
    EXPECT_EQ(p->exitStatus(), 3);
}

TEST(Subprocess, AChildStillRunningIsKilledWhenItsHandleGoes) {
    std::string why;
    int pid = 0;
    {
        auto p = sl::Subprocess::start("/bin/sh", {"-c", "echo $$; exec sleep 30"}, why);
        ASSERT_TRUE(p) << why;
        const auto lines = readUntil(*p, [](const auto& l) { return !l.empty(); });
        ASSERT_EQ(lines.size(), 1u);
        pid = std::stoi(lines[0]);
        EXPECT_FALSE(p->ended());
    }
    // Killed and reaped: not even a zombie is left under its number.
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(Subprocess, AProgramThatCannotStartSaysWhy) {
    std::string why;
    EXPECT_FALSE(sl::Subprocess::start("/no/such/program", {}, why));
    EXPECT_NE(why.find("/no/such/program"), std::string::npos) << why;
}

}  // namespace
