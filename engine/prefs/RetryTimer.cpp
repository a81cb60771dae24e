// Retrying off the caller's thread. See detail/RetryTimer.h.
#include "engine/prefs/detail/RetryTimer.h"

#include "engine/prefs/detail/StopWait.h"

namespace sl::detail {

RetryTimer::RetryTimer(std::chrono::milliseconds interval, std::function<bool()> attempt)
    : interval_(interval), attempt_(std::move(attempt)), thread_([this](std::stop_token stop) { run(stop); }) {}

void RetryTimer::wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_one();
}

void RetryTimer::stop() {
  if (!thread_.joinable()) return;
  thread_.request_stop();
  thread_.join();
}

void RetryTimer::run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  for (;;) {
    waitOrStop(wake_, lock, stop, [this] { return woken_; });
    if (stop.stop_requested()) return;
    bool done = false;
    while (!done && !stop.stop_requested()) {
      woken_ = false;
      lock.unlock();
      done = attempt_();
      lock.lock();
      // Sleeps out the interval after a failure; only a stop cuts it short.
      if (!done) waitForOrStop(wake_, lock, stop, interval_, [] { return false; });
    }
  }
}

}  // namespace sl::detail
