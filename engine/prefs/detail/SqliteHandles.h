// Owning handles for SQLite connections and prepared statements. Internal to
// engine/prefs: only this module's .cpp files include it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace sl::detail {

struct CloseConnection {
  void operator()(sqlite3* db) const;
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const;
};

using SqliteConnection = std::unique_ptr<sqlite3, CloseConnection>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// A failed SQLite call: its primary result code and a readable message.
struct SqliteError {
  int code = 0;
  std::string message;
};

// Opens a connection; `create` allows making a new file. On failure returns
// null and fills `error`.
SqliteConnection openConnection(const std::filesystem::path& file, bool create, SqliteError& error);

}  // namespace sl::detail
