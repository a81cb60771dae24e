// The settings table on disk. See detail/PrefsDatabase.h.
#include "engine/prefs/detail/PrefsDatabase.h"

#include "engine/core/Log.h"
#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cstring>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

namespace sl::detail {
namespace {

enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

SqliteStatement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return SqliteStatement(raw);
}

bool exec(sqlite3* db, const char* sql, SqliteError& error) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error = lastError(db);
  return false;
}

// Runs a statement that answers with one text row.
bool queryText(sqlite3* db, const char* sql, std::string& answer, SqliteError& error) {
  SqliteStatement statement = prepare(db, sql);
  if (!statement) {
    error = lastError(db);
    return false;
  }
  const int rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) {
    error = rc == SQLITE_DONE ? SqliteError{SQLITE_ERROR, 0, "no answer"} : lastError(db);
    return false;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  answer = text ? text : "";
  return true;
}

// A stored double as the float it was written from; one outside the float
// range (only a file edited by hand holds one) becomes an infinity.
float storedFloat(double stored) {
  if (std::isnan(stored)) return std::numeric_limits<float>::quiet_NaN();
  if (stored > FLT_MAX) return std::numeric_limits<float>::infinity();
  if (stored < -FLT_MAX) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(stored);
}

// Reads the value column of a row as the type the row says, or nothing when
// the row does not hold a value this game wrote.
std::optional<PrefValue> readValue(sqlite3_stmt* statement, sqlite3_int64 type) {
  const int storage = sqlite3_column_type(statement, 2);
  switch (type) {
    case kInt: {
      if (storage != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 v = sqlite3_column_int64(statement, 2);
      if (v < INT_MIN || v > INT_MAX) return std::nullopt;
      return PrefValue(static_cast<int>(v));
    }
    case kFloat:
      // SQLite stores a NaN as NULL; give it back as the NaN it was.
      if (storage == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
      return PrefValue(storedFloat(sqlite3_column_double(statement, 2)));
    case kString: {
      if (storage != SQLITE_TEXT) return std::nullopt;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
      return PrefValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 2))));
    }
    default:
      return std::nullopt;
  }
}

bool loadRows(sqlite3* db, const std::filesystem::path& file, std::vector<PrefsDatabase::Row>& rows, SqliteError& error) {
  SqliteStatement select = prepare(db, "SELECT key, type, value FROM prefs");
  if (!select) {
    error = lastError(db);
    return false;
  }
  int skipped = 0;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    const bool textKey = sqlite3_column_type(select.get(), 0) == SQLITE_TEXT;
    std::optional<PrefValue> value = readValue(select.get(), sqlite3_column_int64(select.get(), 1));
    if (!textKey || !value) {
      ++skipped;
      continue;
    }
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    rows.emplace_back(std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0))),
                      std::move(*value));
  }
  if (rc != SQLITE_DONE) {
    error = lastError(db);
    return false;
  }
  if (skipped > 0) {
    sl::logWarn("Stored settings: ignored {} unreadable entries in {}; those settings start from their defaults",
                 skipped, file.string());
  }
  return true;
}

// Looks before anything is changed: the file must pass SQLite's own check and
// hold our settings table or no table at all; then every row is read. A file
// that fails is reported as damaged (not a database, corrupt) so that it is set
// aside exactly as it was found.
bool checkAndLoad(sqlite3* db, const std::filesystem::path& file, std::vector<PrefsDatabase::Row>& rows,
                  SqliteError& error) {
  std::string check;
  if (!queryText(db, "PRAGMA quick_check(1)", check, error)) return false;
  if (check != "ok") {
    error = {SQLITE_CORRUPT, 0, "integrity check: " + check};
    return false;
  }
  std::string tables;
  std::string ours;
  if (!queryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", tables, error) ||
      !queryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", ours, error)) {
    return false;
  }
  if (tables != "0" && ours == "0") {
    error = {SQLITE_NOTADB, 0, "not a settings database"};
    return false;
  }
  if (ours == "0") return true;
  // A table of that name with other columns, or without a unique key, is not
  // our settings table: the upsert would not even compile against it.
  auto notOurs = [](const SqliteError& cause) {
    if (cause.code != SQLITE_ERROR) return cause;
    return SqliteError{SQLITE_NOTADB, 0, "not a settings table: " + cause.message};
  };
  if (!prepare(db, kUpsertSql)) {
    error = notOurs(lastError(db));
    return false;
  }
  if (!loadRows(db, file, rows, error)) {
    error = notOurs(error);
    rows.clear();
    return false;
  }
  return true;
}

}  // namespace

PrefsDatabase::PrefsDatabase(std::filesystem::path file, SqliteConnection db, SqliteStatement upsert)
    : file_(std::move(file)), db_(std::move(db)), upsert_(std::move(upsert)) {}

PrefsDatabase::OpenResult PrefsDatabase::open(const std::filesystem::path& file) {
  OpenResult result;
  SqliteConnection db;
  auto fail = [&](SqliteError error) {
    // Closing would fold a left-over log into the file and delete it; the log
    // is kept so that a damaged set can be moved aside as it was.
    if (db) sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    result.error = std::move(error);
    return std::move(result);
  };

  // SQLite would open a file it may not write read-only, and leave behind a
  // shared-memory file just as unwritable, which would keep the store from
  // writing even after the player fixed the file's mode.
  if (access(file.c_str(), W_OK) != 0 && errno != ENOENT) {
    const int cause = errno;
    return fail({SQLITE_READONLY, cause, std::strerror(cause)});
  }

  SqliteError error;
  db = openConnection(file, /*create=*/true, error);
  if (!db) return fail(error);
  sqlite3* raw = db.get();
  sqlite3_extended_result_codes(raw, 0);
  sqlite3_busy_timeout(raw, static_cast<int>(PrefsDatabase::kLockWait.count()));

  std::vector<Row> rows;
  if (!checkAndLoad(raw, file, rows, error)) return fail(error);
  result.rows = std::move(rows);
  if (sqlite3_db_readonly(raw, "main") == 1) return fail({SQLITE_READONLY, 0, "the file is read-only"});

  std::string mode;
  if (!queryText(raw, "PRAGMA journal_mode=WAL", mode, error)) return fail(error);
  if (mode != "wal") {
    sl::logWarn("Stored settings: {} cannot use a write-ahead log (journal mode '{}'); writes will be slower",
                 file.string(), mode);
  }
  if (!exec(raw, "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=1048576", error)) return fail(error);
  // Checkpoints run on the background thread, never inside a write.
  sqlite3_wal_autocheckpoint(raw, 0);
  if (!exec(raw,
            "CREATE TABLE IF NOT EXISTS prefs("
            "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
            error)) {
    return fail(error);
  }

  SqliteStatement upsert = prepare(raw, kUpsertSql);
  if (!upsert) return fail(lastError(raw));

  result.database.reset(new PrefsDatabase(file, std::move(db), std::move(upsert)));
  return result;
}

PrefsDatabase::OpenResult PrefsDatabase::read(const std::filesystem::path& file) {
  OpenResult result;
  // Immutable reads the file alone and makes no lock or log files, which is
  // all there is to read after a clean quit; a log left by a crash needs a
  // plain read-only connection, which makes them.
  std::error_code ec;
  std::filesystem::path log = file;
  log += "-wal";
  const bool logToRead = std::filesystem::file_size(log, ec) > 0 && !ec;
  for (const bool immutable : {false, true}) {
    if (!immutable && !logToRead) continue;
    SqliteConnection db = openReadOnly(file, immutable, result.error);
    if (!db) continue;
    sqlite3_extended_result_codes(db.get(), 0);
    sqlite3_busy_timeout(db.get(), static_cast<int>(kLockWait.count()));
    std::vector<Row> rows;
    if (checkAndLoad(db.get(), file, rows, result.error)) {
      result.withoutItsLog = immutable && logToRead;
      result.rows = std::move(rows);
      return result;
    }
    // Damage is damage whichever way the file is read.
    if (result.error.code == SQLITE_CORRUPT || result.error.code == SQLITE_NOTADB) return result;
  }
  return result;
}

bool PrefsDatabase::step(std::string_view key, const PrefValue& value, SqliteError& error) {
  sqlite3_stmt* statement = upsert_.get();
  const char* keyText = key.data() ? key.data() : "";  // a null text would bind SQL NULL
  sqlite3_bind_text(statement, 1, keyText, static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(statement, 2, kInt);
    sqlite3_bind_int(statement, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(statement, 2, kFloat);
    sqlite3_bind_double(statement, 3, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_int(statement, 2, kString);
    sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) error = lastError(db_.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);  // the bound texts point into the caller's strings
  return rc == SQLITE_DONE;
}

bool PrefsDatabase::upsert(std::string_view key, const PrefValue& value, SqliteError& error) {
  return step(key, value, error);
}

bool PrefsDatabase::upsertAll(const Values& values, SqliteError& error) {
  sqlite3* raw = db_.get();
  // Immediate: a lock held elsewhere fails here, before anything is written.
  if (!exec(raw, "BEGIN IMMEDIATE", error)) return false;
  for (const auto& [key, value] : values) {
    if (!step(key, value, error)) {
      sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
  }
  if (!exec(raw, "COMMIT", error)) {
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

void PrefsDatabase::setLockWait(std::chrono::milliseconds wait) {
  sqlite3_busy_timeout(db_.get(), static_cast<int>(wait.count()));
}

}  // namespace sl::detail
