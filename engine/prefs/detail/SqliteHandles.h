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

// A failed SQLite call: its primary result code, the operating system's error
// number behind it (0 when there is none) and a readable message.
struct SqliteError {
  int code = 0;
  int systemErrno = 0;
  std::string message;
};

// The error of the last call on `db`.
SqliteError lastError(sqlite3* db);

// Opens a connection for reading and writing; `create` allows making a new
// file. On failure returns null and fills `error`.
SqliteConnection openConnection(const std::filesystem::path& file, bool create, SqliteError& error);

// Opens an existing file for reading only. `immutable` promises SQLite that
// nothing changes the file while it is open, which lets it read a database in
// a folder where it cannot make its lock and log files (a read-only folder, a
// full disk), at the price of not seeing a log left by a crash.
SqliteConnection openReadOnly(const std::filesystem::path& file, bool immutable, SqliteError& error);

}  // namespace sl::detail
