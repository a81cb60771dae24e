// The settings table on disk. See detail/PrefsDatabase.h.
#include "engine/prefs/detail/PrefsDatabase.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace sl::detail {
namespace {

enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

// Long enough to ride out another connection's short write, short enough that
// a frame that writes a setting never stalls for long.
constexpr int kBusyTimeoutMs = 50;

SqliteError lastError(sqlite3* db) { return {sqlite3_errcode(db) & 0xff, sqlite3_errmsg(db)}; }

PrefsDatabase::Failure classify(int code) {
  switch (code) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return PrefsDatabase::Failure::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return PrefsDatabase::Failure::InUse;
    default:
      return PrefsDatabase::Failure::Unavailable;
  }
}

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

// Runs a pragma that answers with one text row.
bool queryText(sqlite3* db, const char* sql, std::string& answer, SqliteError& error) {
  SqliteStatement statement = prepare(db, sql);
  if (!statement) {
    error = lastError(db);
    return false;
  }
  const int rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) {
    error = rc == SQLITE_DONE ? SqliteError{SQLITE_ERROR, "no answer"} : lastError(db);
    return false;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  answer = text ? text : "";
  return true;
}

// Reads the value column of a row as the type the row says, or nothing when
// the row does not hold a value this game wrote.
std::optional<PrefValue> readValue(sqlite3_stmt* statement, int type) {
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
      return PrefValue(static_cast<float>(sqlite3_column_double(statement, 2)));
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
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    std::optional<PrefValue> value = readValue(select.get(), sqlite3_column_int(select.get(), 1));
    if (!key || !value) {
      ++skipped;
      continue;
    }
    rows.emplace_back(key, std::move(*value));
  }
  if (rc != SQLITE_DONE) {
    error = lastError(db);
    return false;
  }
  if (skipped > 0) {
    spdlog::warn("Stored settings: ignored {} unreadable entries in {}; those settings start from their defaults",
                 skipped, file.string());
  }
  return true;
}

}  // namespace

PrefsDatabase::PrefsDatabase(std::filesystem::path file, SqliteConnection db, SqliteStatement upsert)
    : file_(std::move(file)), db_(std::move(db)), upsert_(std::move(upsert)) {}

PrefsDatabase::OpenResult PrefsDatabase::open(const std::filesystem::path& file) {
  OpenResult result;
  SqliteConnection db;
  auto fail = [&](SqliteError error, std::optional<Failure> failure = std::nullopt) {
    // Closing would fold a left-over log into the bad file and delete it; the
    // log is kept so that the whole set can be moved aside as it was.
    if (db) sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    result.failure = failure.value_or(classify(error.code));
    result.error = std::move(error);
    result.rows.clear();
    return std::move(result);
  };

  SqliteError error;
  db = openConnection(file, /*create=*/true, error);
  if (!db) return fail(error);
  sqlite3* raw = db.get();
  sqlite3_extended_result_codes(raw, 0);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);

  // Look before changing anything: a damaged file, or one that belongs to
  // another program, is set aside exactly as it was found.
  std::string check;
  if (!queryText(raw, "PRAGMA quick_check(1)", check, error)) return fail(error);
  if (check != "ok") return fail({SQLITE_CORRUPT, "integrity check: " + check}, Failure::Damaged);
  std::string tables;
  std::string ours;
  if (!queryText(raw, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", tables, error) ||
      !queryText(raw, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", ours, error)) {
    return fail(error);
  }
  if (tables != "0" && ours == "0") return fail({SQLITE_NOTADB, "not a settings database"}, Failure::Damaged);
  if (ours != "0" && !loadRows(raw, file, result.rows, error)) {
    // A table of that name with other columns is not our settings table.
    return fail(error, error.code == SQLITE_ERROR ? Failure::Damaged : classify(error.code));
  }
  if (sqlite3_db_readonly(raw, "main") == 1) return fail({SQLITE_READONLY, "the file is read-only"});

  std::string mode;
  if (!queryText(raw, "PRAGMA journal_mode=WAL", mode, error)) return fail(error);
  if (mode != "wal") {
    spdlog::warn("Stored settings: {} cannot use a write-ahead log (journal mode '{}'); writes will be slower",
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

  SqliteStatement upsert = prepare(raw,
                                   "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  if (!upsert) return fail(lastError(raw));

  result.database.reset(new PrefsDatabase(file, std::move(db), std::move(upsert)));
  return result;
}

bool PrefsDatabase::upsert(std::string_view key, const PrefValue& value, SqliteError& error) {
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

}  // namespace sl::detail
