// A thread that runs an attempt when woken, then again every interval until
// the attempt reports that nothing is left to do; then it sleeps until woken
// again. While it keeps failing, wakes in between do not make it try sooner,
// so a caller may wake it at every change. Internal to engine/prefs.
// Destruction (or stop()) stops and joins the thread; an attempt in progress
// finishes first.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace sl::detail {

class RetryTimer {
public:
  // `attempt` runs on the timer's thread and returns true when it is done.
  RetryTimer(std::chrono::milliseconds interval, std::function<bool()> attempt);
  ~RetryTimer() { stop(); }
  RetryTimer(const RetryTimer&) = delete;
  RetryTimer& operator=(const RetryTimer&) = delete;

  void wake();
  void stop();

private:
  void run(std::stop_token stop);

  std::chrono::milliseconds interval_;
  std::function<bool()> attempt_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  bool woken_ = false;
  std::jthread thread_;  // last member: started after the others exist
};

}  // namespace sl::detail
