// The stored settings: a persistent map from a case-sensitive key to an int, a
// float or a string.
//
// Invariants: reads never touch the disk (they come from the in-memory copy
// loaded at open); every write is committed to the database before it returns,
// so a value survives a crash or a kill the moment its setter returns. A read
// with another type than the stored one gives the caller's default. The store
// never throws and never crashes the game: a damaged database is set aside and
// a fresh one started, and if no database can be had at all the store keeps
// working in memory only. All members may be called from any thread.
#pragma once

#include "engine/prefs/PrefValue.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace sl {

namespace detail {
class PrefsDatabase;
class WalCheckpointer;
}  // namespace detail

struct PrefsOptions {
  // How often the background thread folds the write-ahead log into the database.
  std::chrono::milliseconds checkpointInterval{3000};
};

class Prefs {
public:
  // Opens or creates the database at `file` (and its parent directories).
  // Never fails: see the invariants above for what happens to a bad file.
  static std::unique_ptr<Prefs> open(const std::filesystem::path& file, const PrefsOptions& options = {});
  // A store that keeps nothing between runs.
  static std::unique_ptr<Prefs> inMemory();

  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0) const;
  std::string getString(std::string_view key, std::string_view def = "") const;
  // True when the key holds a value of any type.
  bool hasKey(std::string_view key) const;

  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  // False for a memory-only store (inMemory(), or open() that could not get a database).
  bool isPersistent() const;

private:
  explicit Prefs(std::unique_ptr<detail::PrefsDatabase> database);

  void store(std::string_view key, PrefValue value);
  bool save(const std::string& key, const PrefValue& value);
  void saveUnsaved();

  mutable std::mutex mutex_;
  std::map<std::string, PrefValue, std::less<>> values_;
  std::unique_ptr<detail::PrefsDatabase> database_;
  std::unique_ptr<detail::WalCheckpointer> checkpointer_;
  // Keys whose last write did not reach the database; retried after the next good write.
  std::set<std::string, std::less<>> unsaved_;
  bool failing_ = false;
};

}  // namespace sl
