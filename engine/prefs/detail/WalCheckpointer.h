// A background thread that folds the settings' write-ahead log into the
// database every few seconds, on a connection of its own, so that no write of
// the game ever pays for a checkpoint. Passive checkpoints never block writers.
// Internal to engine/prefs. Destruction stops and joins the thread.
#pragma once

#include "engine/prefs/detail/SqliteHandles.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <thread>

namespace sl::detail {

class WalCheckpointer {
public:
  WalCheckpointer(std::filesystem::path file, std::chrono::milliseconds interval);
  ~WalCheckpointer() = default;  // the jthread member requests stop and joins first
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

private:
  void run(std::stop_token stop);
  void checkpoint();

  std::filesystem::path file_;
  std::chrono::milliseconds interval_;
  SqliteConnection db_;  // used only by the thread
  bool failureLogged_ = false;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::jthread thread_;  // last member: stopped and joined before the others go
};

}  // namespace sl::detail
