// Delayed calls and routines in scaled time.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Delayed calls and coroutine routines are driven here by running an engine in fixed steps and
// counting what fired. runFor turns real seconds into frames, while the engine's timeScale decides
// how much scheduler time those frames add up to. The behaviours record their calls in a vector, a
// journal or a counter, which the tests compare after each stretch of time. Checks sit a little
// before or after a due time, so that one frame of rounding cannot change the result.
constexpr float kFrame = 1.0f / 60.0f;

struct Caller : sl::Behaviour {
    std::vector<double> calls;
    Caller() {
        registerOperation("Ping", [this] { calls.push_back(time().time); });
    }
};

// Runs frames until `seconds` of real time have passed.
void runFor(sl::Engine& engine, double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a quotient just under an integer does not
    // lose one: 0.65 seconds gives 39 frames.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
}

struct ScaleCase {
    float timeScale;
    double realSecondsBeforeDue;
    double realSecondsAfterDue;
};

class DelayedCallScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DelayedCallScale, FiresAfterItsDelayInScaledTime) {
    const ScaleCase c = GetParam();
    sl::Engine engine;
    auto& caller = engine.createObject("c").addComponent<Caller>();
    // At scale 0.01 the half-second delay falls due after 50 real seconds: 45 seconds make 0.45
    // scaled, still too early, and 55 make 0.55.
    engine.time().timeScale = c.timeScale;
    caller.invoke("Ping", 0.5f);
    runFor(engine, c.realSecondsBeforeDue);
    EXPECT_TRUE(caller.calls.empty());
    runFor(engine, c.realSecondsAfterDue - c.realSecondsBeforeDue);
    EXPECT_EQ(caller.calls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, DelayedCallScale,
                         ::testing::Values(ScaleCase{1.0f, 0.45, 0.55}, ScaleCase{0.01f, 45.0, 55.0}));

TEST(DelayedCall, RepeatingAndCancelByName) {
    sl::Engine engine;
    auto& caller = engine.createObject("c").addComponent<Caller>();
    // The first number is the delay to the first call, the second the interval after it. The
    // fourth call would come at 0.85, inside the second run, so a failed cancel would show.
    caller.invokeRepeating("Ping", 0.1f, 0.25f);
    runFor(engine, 0.65);
    EXPECT_EQ(caller.calls.size(), 3u);  // 0.1, 0.35, 0.6
    EXPECT_TRUE(caller.isInvoking("Ping"));
    caller.cancelInvoke("Ping");
    runFor(engine, 1.0);
    EXPECT_EQ(caller.calls.size(), 3u);
}

// The operation writes to a journal outside the behaviour, so a call that
// outlived its behaviour would show there (or touch freed memory under the
// sanitizers); a living sibling's call on the same frame still runs.
struct Journaling : sl::Behaviour {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    Journaling() {
        registerOperation("Ping", [this] { journal->push_back(name); });
    }
};

TEST(DelayedCall, DestroyedBehaviourIsNeverCalled) {
    sl::Engine engine;
    std::vector<std::string> journal;
    auto make = [&](const char* name) -> Journaling& {
        auto& j = engine.createObject(name).addComponent<Journaling>();
        j.journal = &journal;
        j.name = name;
        return j;
    };
    Journaling& doomed = make("doomed");
    Journaling& alive = make("alive");
    doomed.invoke("Ping", 0.1f);
    alive.invoke("Ping", 0.1f);
    // Destroyed after both calls are queued, so the pending call has to be dropped along with its
    // behaviour.
    doomed.gameObject().destroy();
    runFor(engine, 0.5);
    EXPECT_EQ(journal, std::vector<std::string>{"alive"});
}

struct Blinker : sl::Behaviour {
    int ticks = 0;
    bool* resumedAfterDestroy = nullptr;
    sl::Routine blink() {
        for (;;) {
            ++ticks;
            co_await sl::waitSeconds(1.0f);
        }
    }
    sl::Routine once(bool* flag) {
        co_await sl::waitSeconds(0.5f);
        *flag = true;
    }
};

TEST(Routine, WaitsInScaledTimeAndStretchesWhenPaused) {
    sl::Engine engine;
    auto& b = engine.createObject("b").addComponent<Blinker>();
    b.startRoutine(b.blink());
    EXPECT_EQ(b.ticks, 1) << "a routine runs to its first wait at once";
    // The ticks come at 0, 1 and 2 seconds, which makes three by 2.05.
    runFor(engine, 2.05);
    EXPECT_EQ(b.ticks, 3);
    engine.time().timeScale = 0.01f;
    runFor(engine, 50.0);  // half a scaled second
    EXPECT_EQ(b.ticks, 3);
    // Together with the 0.5 scaled seconds before, these 0.55 pass the one-second wait that began
    // at about 2.
    runFor(engine, 55.0);
    EXPECT_EQ(b.ticks, 4);
    b.stopAllRoutines();
    engine.time().timeScale = 1.0f;
    runFor(engine, 3.0);
    EXPECT_EQ(b.ticks, 4);
}

TEST(Routine, RoutineOfDestroyedBehaviourNeverResumes) {
    sl::Engine engine;
    auto& obj = engine.createObject("b");
    auto& b = obj.addComponent<Blinker>();
    bool resumed = false;
    b.startRoutine(b.once(&resumed));
    // The routine is still inside its half-second wait here. The flag lives in the test, so it can
    // be read after the behaviour is gone.
    obj.destroy();
    runFor(engine, 1.0);
    EXPECT_FALSE(resumed);
}

struct Thrower : sl::Behaviour {
    sl::Routine fail() {
        // Waiting first moves the throw out of startRoutine, which runs a routine up to its first
        // wait, and into a later engine frame.
        co_await sl::waitFrames(1);
        throw std::runtime_error("boom");
    }
};

TEST(Routine, ThrowingRoutineIsStoppedNotFatal) {
    sl::Engine engine;
    auto& t = engine.createObject("t").addComponent<Thrower>();
    t.startRoutine(t.fail());
    runFor(engine, 0.1);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

}  // namespace
