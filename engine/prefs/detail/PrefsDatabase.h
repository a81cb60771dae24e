// The settings table on disk: one SQLite connection with one prepared upsert.
// Internal to engine/prefs.
//
// Table prefs(key, type, value): `type` is 0 int, 1 float, 2 string, and `value`
// has no column affinity so SQLite keeps each value exactly as bound (a float
// is stored as the REAL of its value and reads back bit for bit).
#pragma once

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/detail/SqliteHandles.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sl::detail {

class PrefsDatabase {
public:
  using Row = std::pair<std::string, PrefValue>;
  using Values = std::map<std::string, PrefValue, std::less<>>;
  struct OpenResult {
    std::unique_ptr<PrefsDatabase> database;  // set when the file can be written
    std::optional<std::vector<Row>> rows;     // set when every row could be read
    SqliteError error;                        // why a database or the rows are missing
    // The rows come from the file alone: a log left beside it by a crash,
    // holding the newest changes, could not be read.
    bool withoutItsLog = false;
  };
  // How long a write of the game waits for another connection's lock: long
  // enough to ride out a short write, short enough not to stall a frame long.
  static constexpr std::chrono::milliseconds kLockWait{50};

  // Opens or creates the file for writing, in WAL mode with auto-checkpoints
  // off, after checking it and reading every row. A file that can be read but
  // not written gives no database, and its rows when SQLite read them anyway.
  static OpenResult open(const std::filesystem::path& file);
  // Checks an existing file and reads every row without writing anything,
  // even where SQLite cannot make its lock and log files (then a log left by a
  // crash is not read: see withoutItsLog). Never a database.
  static OpenResult read(const std::filesystem::path& file);

  // Commits one value; on failure fills `error` and returns false.
  bool upsert(std::string_view key, const PrefValue& value, SqliteError& error);
  // Commits all values in one transaction, or none of them.
  bool upsertAll(const Values& values, SqliteError& error);
  // How long a write waits for another connection's lock before it fails.
  void setLockWait(std::chrono::milliseconds wait);

  const std::filesystem::path& file() const { return file_; }

private:
  PrefsDatabase(std::filesystem::path file, SqliteConnection db, SqliteStatement upsert);
  bool step(std::string_view key, const PrefValue& value, SqliteError& error);

  std::filesystem::path file_;
  SqliteConnection db_;
  SqliteStatement upsert_;
};

}  // namespace sl::detail
