// The clock of a run: set by --clock, moved by advance-clock, never past the
// dates a stored date can name (the clock counts nanoseconds in 64 bits).
#include "app/runner/InjectedClock.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/menu/DateTimeExtension.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(InjectedClock, StepsMoveItExactlyAndStopAtTheEdgesOfTheDates) {
    constexpr double kCentury = 100 * 365.25 * 86400;
    const struct {
        const char* from;
        double by;
        std::chrono::system_clock::time_point to;
    } cases[] = {
        {"2025-03-14T09:26:53Z", 90.5, *DateTimeExtension::fromText("2025-03-14T09:28:23Z") + 500ms},
        {"2025-03-14T09:26:53Z", -86400, *DateTimeExtension::fromText("2025-03-13T09:26:53Z")},
        {"2261-06-01T00:00:00Z", kCentury, DateTimeExtension::latest()},
        {"1700-06-01T00:00:00Z", -kCentury, DateTimeExtension::earliest()},
    };
    for (const auto& c : cases) {
        sl::Engine engine;
        auto& platform = engine.addSystem(std::make_unique<sl::Platform>(engine, false));
        sl::app::setClockAt(engine, *DateTimeExtension::fromText(c.from));
        sl::app::advanceClock(engine, c.by);
        EXPECT_EQ(platform.now(), c.to) << c.from << " by " << c.by;
    }
}

}  // namespace
