// Background WAL checkpoints for the stored settings. See detail/WalCheckpointer.h.
#include "engine/prefs/detail/WalCheckpointer.h"

#include "engine/core/Log.h"
#include "engine/prefs/detail/StopWait.h"
#include <sqlite3.h>

namespace sl::detail {

WalCheckpointer::WalCheckpointer(std::filesystem::path file, std::chrono::milliseconds interval)
    : file_(std::move(file)), interval_(interval), thread_([this](std::stop_token stop) { run(stop); }) {}

void WalCheckpointer::run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    // Wakes at the interval, or at once when stop is requested.
    waitForOrStop(wake_, lock, stop, interval_, [] { return false; });
    if (stop.stop_requested()) break;
    checkpoint();
  }
}

void WalCheckpointer::checkpoint() {
  if (!db_) {
    SqliteError error;
    db_ = openConnection(file_, /*create=*/false, error);
    // A connection only finds the log once it has read the database; until
    // then a checkpoint request is a silent no-op.
    if (db_ && sqlite3_exec(db_.get(), "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
      error = lastError(db_.get());
      db_.reset();
    }
    if (!db_) {
      if (!failureLogged_) {
        sl::logWarn("Stored settings: background checkpoints of {} are off ({}); the log file will grow until the game quits",
                     file_.string(), error.message);
        failureLogged_ = true;
      }
      return;
    }
  }
  const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // Busy means another checkpoint is running, which does the same job.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY && !failureLogged_) {
    sl::logWarn("Stored settings: background checkpoint of {} failed ({}); will retry", file_.string(),
                 sqlite3_errmsg(db_.get()));
    failureLogged_ = true;
  }
}

}  // namespace sl::detail
