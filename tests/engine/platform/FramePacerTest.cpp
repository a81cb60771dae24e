// The frame pacer on a clock the test moves: frames wait for their deadline,
// late frames start a new cadence instead of rushing, and the rate can change
// between frames. Also the platform's paused flag, which the loop reads.
#include "engine/platform/FramePacer.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace sl {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

struct FakeTime {
    Clock::time_point now{};
    std::vector<Clock::duration> sleeps;  // how far ahead each sleep went
    Clock::duration oversleep{0};         // a sleep wakes this late

    FramePacer pacer() {
        return FramePacer({[this] { return now; },
                           [this](Clock::time_point until) {
                               sleeps.push_back(until - now);
                               now = until + oversleep;
                           }});
    }
};

constexpr double kRate = 50.0;  // a 20 ms period, exact in microseconds
constexpr auto kPeriod = 20ms;

TEST(FramePacer, QuickFramesSleepToEachDeadline) {
    FakeTime t;
    FramePacer pacer = t.pacer();
    EXPECT_EQ(pacer.waitForNextFrame(kRate), 0.0);
    for (int i = 0; i < 3; ++i) {
        t.now += 5ms;  // the frame's work
        EXPECT_NEAR(pacer.waitForNextFrame(kRate), 0.020, 1e-9);
    }
    EXPECT_EQ(t.sleeps, (std::vector<Clock::duration>{15ms, 15ms, 15ms}));
    EXPECT_NEAR(pacer.secondsSlept(), 0.045, 1e-9);
}

TEST(FramePacer, LateWakeUpsDoNotAddUp) {
    FakeTime t;
    t.oversleep = 1ms;
    FramePacer pacer = t.pacer();
    pacer.waitForNextFrame(kRate);
    for (int i = 0; i < 4; ++i) {
        t.now += 5ms;
        EXPECT_NEAR(pacer.waitForNextFrame(kRate), 0.020, 1e-9);
    }
    // Every frame still starts on its 20 ms grid; each sleep is one ms shorter for the late wake.
    EXPECT_EQ(t.sleeps, (std::vector<Clock::duration>{15ms, 14ms, 14ms, 14ms}));
}

TEST(FramePacer, AFrameMoreThanAPeriodLateStartsANewCadence) {
    FakeTime t;
    FramePacer pacer = t.pacer();
    pacer.waitForNextFrame(kRate);
    t.now += 2 * kPeriod + 5ms;  // a scene load
    EXPECT_NEAR(pacer.waitForNextFrame(kRate), 0.045, 1e-9);
    EXPECT_TRUE(t.sleeps.empty());
    t.now += 5ms;
    EXPECT_NEAR(pacer.waitForNextFrame(kRate), 0.020, 1e-9) << "no rush to catch up";
    EXPECT_EQ(t.sleeps, (std::vector<Clock::duration>{15ms}));
}

TEST(FramePacer, TheRateCanDropAndComeBackBetweenFrames) {
    FakeTime t;
    FramePacer pacer = t.pacer();
    pacer.waitForNextFrame(kRate);
    t.now += 5ms;
    EXPECT_NEAR(pacer.waitForNextFrame(FramePacer::kIdleFramesPerSecond), 0.125, 1e-9);
    t.now += 5ms;
    EXPECT_NEAR(pacer.waitForNextFrame(kRate), 0.020, 1e-9);
}

// The browser build's pacer: the page's animation callback sets the pace, so
// a frame is as long as it really was, early or late, and nothing is slept.
TEST(FramePacer, WithoutASleepFramesAreAsLongAsTheyReallyWere) {
    Clock::time_point now{};
    FramePacer pacer({[&now] { return now; }, nullptr});
    EXPECT_EQ(pacer.waitForNextFrame(kRate), 0.0);
    for (const auto gap : {5ms, 20ms, 45ms, 1ms}) {
        now += gap;
        EXPECT_NEAR(pacer.waitForNextFrame(kRate), std::chrono::duration<double>(gap).count(), 1e-9);
    }
    EXPECT_EQ(pacer.secondsSlept(), 0.0);
}

TEST(FramePacer, ImplausibleDisplayRatesFallBackToSixty) {
    const std::pair<int, double> cases[] = {{0, 60.0}, {-1, 60.0}, {12, 60.0}, {60, 60.0}, {144, 144.0}, {9999, 60.0}};
    for (const auto& [reported, expected] : cases) EXPECT_EQ(displayFramesPerSecond(reported), expected) << reported;
}

TEST(Platform, PausedLastsUntilTheNextSceneLoad) {
    Engine engine;
    Platform& platform = engine.addSystem(std::make_unique<Platform>(engine, false));
    engine.registerScene("Empty", 0, [](Engine&) {});
    EXPECT_FALSE(platform.paused());
    platform.setPaused(true);
    engine.frame(0.01f);
    EXPECT_TRUE(platform.paused());
    engine.loadScene("Empty");
    engine.applyPendingSceneLoad();
    EXPECT_FALSE(platform.paused()) << "a scene left from the pause panel must not stay slow";
}

}  // namespace
}  // namespace sl
