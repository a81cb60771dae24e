// The stored settings. See Prefs.h.
//
// Opening never fails the game. The order of fallbacks: the file as it is; if
// it is damaged or cannot be opened, set it aside and start a fresh file; if
// that fails too (or the file is locked by another running copy of the game,
// which must not be moved from under it), keep the settings in memory only.
#include "engine/prefs/Prefs.h"

#include "engine/prefs/detail/DamagedFile.h"
#include "engine/prefs/detail/PrefsDatabase.h"
#include "engine/prefs/detail/WalCheckpointer.h"

#include <spdlog/spdlog.h>

#include <system_error>

namespace sl {
namespace {

using detail::PrefsDatabase;

std::unique_ptr<PrefsDatabase> openDatabase(const std::filesystem::path& file,
                                            std::vector<PrefsDatabase::Row>& rows) {
  constexpr const char* kMemoryOnly = "settings will last only until the game quits";
  std::error_code ec;
  if (file.empty()) {
    spdlog::error("Stored settings: no file given; {}", kMemoryOnly);
    return nullptr;
  }
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      spdlog::error("Stored settings: cannot create the folder {} ({}); {}", file.parent_path().string(),
                    ec.message(), kMemoryOnly);
      return nullptr;
    }
  }

  PrefsDatabase::OpenResult first = PrefsDatabase::open(file);
  if (first.database) {
    rows = std::move(first.rows);
    return std::move(first.database);
  }
  if (first.failure == PrefsDatabase::Failure::InUse) {
    spdlog::error("Stored settings: {} is locked by another program ({}); {}", file.string(), first.error.message,
                  kMemoryOnly);
    return nullptr;
  }
  const bool existed = std::filesystem::exists(file, ec);
  const char* problem = first.failure == PrefsDatabase::Failure::Damaged ? "is damaged" : "cannot be opened";
  if (!existed) {
    spdlog::error("Stored settings: cannot create {} ({}); {}", file.string(), first.error.message, kMemoryOnly);
    return nullptr;
  }
  std::string moveError;
  const std::optional<std::filesystem::path> setAside = detail::setAsideDamaged(file, moveError);
  if (!setAside) {
    spdlog::error("Stored settings: {} {} ({}) and could not be moved aside ({}); {}", file.string(), problem,
                  first.error.message, moveError, kMemoryOnly);
    return nullptr;
  }

  PrefsDatabase::OpenResult fresh = PrefsDatabase::open(file);
  if (!fresh.database) {
    spdlog::error("Stored settings: {} {} ({}); moved it aside to {}, but a fresh file cannot be created either ({}); {}",
                  file.string(), problem, first.error.message, setAside->string(), fresh.error.message, kMemoryOnly);
    return nullptr;
  }
  spdlog::warn("Stored settings: {} {} ({}); moved it aside to {} and started fresh settings", file.string(), problem,
               first.error.message, setAside->string());
  return std::move(fresh.database);
}

}  // namespace

Prefs::Prefs(std::unique_ptr<detail::PrefsDatabase> database) : database_(std::move(database)) {}

Prefs::~Prefs() = default;

std::unique_ptr<Prefs> Prefs::open(const std::filesystem::path& file, const PrefsOptions& options) {
  std::vector<PrefsDatabase::Row> rows;
  std::unique_ptr<PrefsDatabase> database = openDatabase(file, rows);
  std::unique_ptr<Prefs> prefs(new Prefs(std::move(database)));
  for (auto& [key, value] : rows) prefs->values_.insert_or_assign(std::move(key), std::move(value));
  if (prefs->database_) {
    prefs->checkpointer_ = std::make_unique<detail::WalCheckpointer>(prefs->database_->file(),
                                                                     options.checkpointInterval);
  }
  return prefs;
}

std::unique_ptr<Prefs> Prefs::inMemory() { return std::unique_ptr<Prefs>(new Prefs(nullptr)); }

int Prefs::getInt(std::string_view key, int def) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : def;
}

float Prefs::getFloat(std::string_view key, float def) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : def;
}

std::string Prefs::getString(std::string_view key, std::string_view def) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(def);
}

bool Prefs::hasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

void Prefs::setInt(std::string_view key, int value) { store(key, value); }

void Prefs::setFloat(std::string_view key, float value) { store(key, value); }

void Prefs::setString(std::string_view key, std::string_view value) { store(key, std::string(value)); }

bool Prefs::isPersistent() const { return database_ != nullptr; }

void Prefs::store(std::string_view key, PrefValue value) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }
  if (!database_) return;
  if (save(it->first, it->second)) {
    unsaved_.erase(it->first);
    saveUnsaved();
  } else {
    unsaved_.insert(it->first);
  }
}

bool Prefs::save(const std::string& key, const PrefValue& value) {
  detail::SqliteError error;
  if (database_->upsert(key, value, error)) {
    if (failing_) {
      spdlog::info("Stored settings: saving to {} works again", database_->file().string());
      failing_ = false;
    }
    return true;
  }
  if (!failing_) {
    spdlog::error("Stored settings: could not save '{}' to {} ({}); keeping it in memory and retrying with the next change",
                  key, database_->file().string(), error.message);
    failing_ = true;
  }
  return false;
}

void Prefs::saveUnsaved() {
  while (!unsaved_.empty()) {
    const auto it = unsaved_.begin();
    if (!save(*it, values_.find(*it)->second)) return;
    unsaved_.erase(it);
  }
}

}  // namespace sl
