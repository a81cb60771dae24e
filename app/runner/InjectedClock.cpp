/*
 * Replaces the platform's clock with one that starts at a chosen moment and follows the engine's
 * unscaled time. advanceClock reads the current clock, shifts it and installs the result through
 * setClockAt, so successive steps add up. Without a Platform system both do nothing.
 */
#include "app/runner/InjectedClock.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/menu/DateTimeExtension.h"

namespace sl::app {

void setClockAt(Engine& engine, std::chrono::system_clock::time_point moment) {
    auto* platform = engine.findSystem<Platform>();
    if (!platform) return;
    const double setAt = engine.time().unscaledTime;
    // The engine is held by reference and read at each call, so it must outlive this clock. Set at
    // engine time 10, the clock reads `moment` plus 2.5 seconds at 12.5.
    platform->setClock([&engine, moment, setAt] {
        const std::chrono::duration<double> since(engine.time().unscaledTime - setAt);
        return moment + std::chrono::duration_cast<std::chrono::system_clock::duration>(since);
    });
}

void advanceClock(Engine& engine, double seconds) {
    auto* platform = engine.findSystem<Platform>();
    if (!platform) return;
    // Checked in microseconds, which cannot overflow, and kept to the dates a
    // stored date can name, so no step moves the clock past what its
    // nanoseconds can count.
    using std::chrono::duration_cast;
    using std::chrono::microseconds;
    const std::chrono::duration<double> by(seconds);
    const auto now = platform->now();
    const microseconds to = duration_cast<microseconds>(now.time_since_epoch()) + duration_cast<microseconds>(by);
    if (to < duration_cast<microseconds>(DateTimeExtension::earliest().time_since_epoch())) {
        logWarn("advance-clock: the clock stops at the first moment a date can name (1678-01-01)");
        setClockAt(engine, DateTimeExtension::earliest());
    } else if (to > duration_cast<microseconds>(DateTimeExtension::latest().time_since_epoch())) {
        logWarn("advance-clock: the clock stops at the last moment a date can name (2261-12-31)");
        setClockAt(engine, DateTimeExtension::latest());
    } else {
        // Only a step known to land inside the limits is converted to the system clock's finer
        // unit.
        setClockAt(engine, now + duration_cast<std::chrono::system_clock::duration>(by));
    }
}

}  // namespace sl::app
