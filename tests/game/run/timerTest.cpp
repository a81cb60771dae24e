// The level clock: starts at one second, runs in scaled time, stops for good.
#include "RunWorld.h"

#include "engine/ui/Text.h"
#include "game/riding/timer.h"

#include <gtest/gtest.h>

namespace {

using runtest::RunWorld;

// Runs the clock component on a labelled object and reads back both its shared value and its text,
// first from stale leftovers that starting must clear, then under a slowed time scale.
TEST(timer, StartsAtOneSecondAndShowsScaledTimeWithOneDecimal) {
    RunWorld w;
    timer::tmer = 37.0f;  // left over from the last run
    timer::tmeroff = true;
    sl::GameObject& label = w.object("clock");
    auto& text = label.addComponent<sl::Text>();
    label.addComponent<timer>();
    w.run(1.0f);
    EXPECT_FALSE(timer::tmeroff);
    EXPECT_NEAR(timer::tmer, 2.0f, 1e-3f);
    EXPECT_EQ(text.text(), "2.0");

    w.engine.time().timeScale = 0.01f;
    w.run(10.0f);
    EXPECT_NEAR(timer::tmer, 2.1f, 1e-3f) << "ten real seconds of pause are a tenth of a second";
    EXPECT_EQ(text.text(), "2.1");
}

TEST(timer, StopsAndKeepsItsValueOnceSwitchedOff) {
    RunWorld w;
    sl::GameObject& label = w.object("clock");
    auto& text = label.addComponent<sl::Text>();
    label.addComponent<timer>();
    w.run(0.5f);
    // The switch is a shared field, so other code can stop the clock without holding the
    // component.
    timer::tmeroff = true;
    const float stopped = timer::tmer;
    const std::string shown = text.text();
    // 120 frames with the object still active, so the halt comes from the switch and not from a
    // disabled clock.
    w.run(2.0f);
    EXPECT_EQ(timer::tmer, stopped);
    EXPECT_EQ(text.text(), shown);
}

}  // namespace
