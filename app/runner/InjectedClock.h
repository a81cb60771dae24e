// The platform's local clock set to a given moment for a run (--clock) and
// moved on by scripts (advance-clock), so a run that depends on the date, the
// daily reward's countdown, gives the same result every time. From the moment
// it is set the clock runs on with the engine's real-time seconds, which
// headless runs advance by the fixed frame time.
#pragma once

#include <chrono>

namespace sl {
class Engine;
}

namespace sl::app {

// The clock reads `moment` now and runs on from there.
void setClockAt(Engine& engine, std::chrono::system_clock::time_point moment);
// Moves the clock `seconds` on (back, when negative) from what it reads now.
void advanceClock(Engine& engine, double seconds);

}  // namespace sl::app
