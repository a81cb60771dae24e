/*
 * Replaces the platform's clock with a function of engine time: set at 12.0 s and read at 15.5 s,
 * it gives `moment` plus 3.5 s.
 */
#include "app/runner/InjectedClock.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace sl::app {

void setClockAt(Engine& engine, std::chrono::system_clock::time_point moment) {
    auto* platform = engine.findSystem<Platform>();
    if (!platform) return;
    const double setAt = engine.time().unscaledTime;
    // The closure refers to the engine, which must outlive the clock's use.
    platform->setClock([&engine, moment, setAt] {
        const std::chrono::duration<double> since(engine.time().unscaledTime - setAt);
        return moment + std::chrono::duration_cast<std::chrono::system_clock::duration>(since);
    });
}

void advanceClock(Engine& engine, double seconds) {
    auto* platform = engine.findSystem<Platform>();
    if (!platform) return;
    const std::chrono::duration<double> by(seconds);
    // Starts a new clock from the current reading, so repeated advances add up.
    setClockAt(engine, platform->now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(by));
}

}  // namespace sl::app
