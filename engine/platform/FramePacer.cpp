#include "engine/platform/FramePacer.h"

#include <thread>

namespace sl {

#ifdef __EMSCRIPTEN__
// A page cannot sleep: the browser's animation callback paces its frames.
FramePacer::FramePacer() : FramePacer(TimeSource{[] { return Clock::now(); }, nullptr}) {}
#else
FramePacer::FramePacer()
    : FramePacer(TimeSource{[] { return Clock::now(); }, [](Clock::time_point t) { std::this_thread::sleep_until(t); }}) {}
#endif

FramePacer::FramePacer(TimeSource time) : time_(std::move(time)) {}

double FramePacer::waitForNextFrame(double framesPerSecond) {
    Clock::time_point now = time_.now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 0.0;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    const Clock::time_point due = last_ + period;
    if (!time_.sleepUntil) {
        // Paced by someone else: the frame is as long as it really was.
        const double seconds = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return seconds;
    }
    if (now < due) {
        time_.sleepUntil(due);
        slept_ += std::chrono::duration<double>(due - now).count();
        now = time_.now();
    }
    const Clock::time_point start = now - due < period ? due : now;
    const double seconds = std::chrono::duration<double>(start - last_).count();
    last_ = start;
    return seconds;
}

double displayFramesPerSecond(int reportedHz) {
    // Virtual displays report 0 or nonsense; no real screen is outside this range.
    if (reportedHz < 24 || reportedHz > 500) return FramePacer::kDefaultFramesPerSecond;
    return static_cast<double>(reportedHz);
}

}  // namespace sl
