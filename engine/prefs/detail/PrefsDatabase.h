// The settings table on disk: one SQLite connection with one prepared upsert.
// Internal to engine/prefs.
//
// Table prefs(key, type, value): `type` is 0 int, 1 float, 2 string, and `value`
// has no column affinity so SQLite keeps each value exactly as bound (a float
// is stored as the REAL of its value and reads back bit for bit).
#pragma once

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/detail/SqliteHandles.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sl::detail {

class PrefsDatabase {
public:
  enum class Failure {
    None,
    Damaged,      // not a database, corrupt, or not a settings table: set it aside
    InUse,        // locked by another process: leave it alone
    Unavailable,  // cannot be opened or written for another reason
  };
  using Row = std::pair<std::string, PrefValue>;
  struct OpenResult {
    std::unique_ptr<PrefsDatabase> database;
    std::vector<Row> rows;
    Failure failure = Failure::None;
    SqliteError error;
  };

  // Opens or creates the file in WAL mode with auto-checkpoints off, checks it
  // and reads every row.
  static OpenResult open(const std::filesystem::path& file);

  // Commits one value; on failure fills `error` and returns false.
  bool upsert(std::string_view key, const PrefValue& value, SqliteError& error);

  const std::filesystem::path& file() const { return file_; }

private:
  PrefsDatabase(std::filesystem::path file, SqliteConnection db, SqliteStatement upsert);

  std::filesystem::path file_;
  SqliteConnection db_;
  SqliteStatement upsert_;
};

}  // namespace sl::detail
