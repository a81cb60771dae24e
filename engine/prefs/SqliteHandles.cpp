// Owning handles for SQLite connections and statements.
#include "engine/prefs/detail/SqliteHandles.h"

#include <sqlite3.h>

namespace sl::detail {

void CloseConnection::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteConnection openConnection(const std::filesystem::path& file, bool create, SqliteError& error) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  SqliteConnection db(raw);  // sqlite hands out a handle even on failure; it must be closed
  if (rc != SQLITE_OK) {
    error = {rc & 0xff, db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc)};
    return nullptr;
  }
  return db;
}

}  // namespace sl::detail
