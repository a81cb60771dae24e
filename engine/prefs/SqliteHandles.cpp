// Owning handles for SQLite connections and statements.
#include "engine/prefs/detail/SqliteHandles.h"

#include <sqlite3.h>

namespace sl::detail {
namespace {

bool plainInUri(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// "file:" plus the path with every byte that could end the path or start an
// escape ('?', '#', '%', and anything unusual) written as %XX.
std::string fileUri(const std::filesystem::path& file, const char* query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (plainInUri(c)) {
      uri += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    }
  }
  uri += '?';
  uri += query;
  return uri;
}

SqliteConnection openWithFlags(const char* name, int flags, SqliteError& error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name, &raw, flags, nullptr);
  SqliteConnection db(raw);  // sqlite hands out a handle even on failure; it must be closed
  if (rc != SQLITE_OK) {
    error = db ? lastError(db.get()) : SqliteError{rc & 0xff, 0, sqlite3_errstr(rc)};
    return nullptr;
  }
  return db;
}

}  // namespace

void CloseConnection::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteError lastError(sqlite3* db) { return {sqlite3_errcode(db) & 0xff, sqlite3_system_errno(db), sqlite3_errmsg(db)}; }

SqliteConnection openConnection(const std::filesystem::path& file, bool create, SqliteError& error) {
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  return openWithFlags(file.c_str(), flags, error);
}

SqliteConnection openReadOnly(const std::filesystem::path& file, bool immutable, SqliteError& error) {
  const std::string uri = fileUri(file, immutable ? "immutable=1" : "mode=ro");
  return openWithFlags(uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
}

}  // namespace sl::detail
