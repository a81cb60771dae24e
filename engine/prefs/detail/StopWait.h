// Waits on a condition variable that a stop request cuts short, as
// std::condition_variable_any's stop-token overloads do. The browser build's
// library has no such overloads: there the wait looks at the stop flag every
// few milliseconds, while a notify still wakes it at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <stop_token>

namespace sl::detail {

#ifdef __EMSCRIPTEN__
inline constexpr std::chrono::milliseconds kStopLook{20};
#endif

// Until `done()` or a stop; returns done().
template <class Lock, class Done>
bool waitOrStop(std::condition_variable_any& cv, Lock& lock, const std::stop_token& stop, Done done) {
#ifdef __EMSCRIPTEN__
    while (!done() && !stop.stop_requested()) cv.wait_for(lock, kStopLook);
    return done();
#else
    return cv.wait(lock, stop, done);
#endif
}

// Until `done()`, a stop, or `time` has passed; returns done().
template <class Lock, class Rep, class Period, class Done>
bool waitForOrStop(std::condition_variable_any& cv, Lock& lock, const std::stop_token& stop,
                   std::chrono::duration<Rep, Period> time, Done done) {
#ifdef __EMSCRIPTEN__
    const auto until = std::chrono::steady_clock::now() + time;
    while (!done() && !stop.stop_requested()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) break;
        cv.wait_for(lock, std::min<std::chrono::steady_clock::duration>(until - now, kStopLook));
    }
    return done();
#else
    return cv.wait_for(lock, stop, time, done);
#endif
}

}  // namespace sl::detail
