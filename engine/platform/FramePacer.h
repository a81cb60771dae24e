// Holds the main loop to a steady frame rate without spinning: each frame is
// due one period after the previous one began, and the loop sleeps until then.
// A frame that starts a little late still counts from its deadline, so wake-up
// delays do not add up; one that starts more than a period late starts a new
// cadence instead of rushing the next frames to catch up.
//
// Swap intervals cannot be trusted to hold the rate (virtual and offscreen
// displays return at once), so the pacer always keeps the deadline; with a
// working vsync the swap's own wait simply leaves less to sleep.
#pragma once

#include <chrono>
#include <functional>

namespace sl {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // The clock and the sleep; tests pass their own to step through time.
    // Without a sleep (the browser build: the page's animation callback sets
    // the pace) each frame is as long as it really was.
    struct TimeSource {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
    };

    // The rate of a display that reports none, and the rate of a window that
    // nobody can see or a game that is paused: enough to notice input and a
    // window coming back without drawing.
    static constexpr double kDefaultFramesPerSecond = 60.0;
    static constexpr double kIdleFramesPerSecond = 8.0;

    FramePacer();
    explicit FramePacer(TimeSource time);

    // Sleeps until the next frame at `framesPerSecond` is due and returns the
    // seconds from the previous frame's start to this one's (0 the first time).
    double waitForNextFrame(double framesPerSecond);

    // Seconds slept in total, for the loop's statistics.
    double secondsSlept() const { return slept_; }

private:
    TimeSource time_;
    Clock::time_point last_{};
    bool started_ = false;
    double slept_ = 0.0;
};

// The display's refresh rate when it is plausible, else the default rate.
double displayFramesPerSecond(int reportedHz);

}  // namespace sl
