// The stored settings: a persistent map from a case-sensitive key to an int, a
// float or a string.
//
// Invariants: reads never touch the disk (they come from the in-memory copy
// loaded at open); a write reaches the database before it returns whenever the
// file can be written (a write inside a Batch, when the batch ends), so a value survives a crash or a kill the moment its
// setter returns. A read with another type than the stored one gives the
// caller's default; a float is given back as it was stored, NaN and the
// infinities included. The store never throws and never crashes the game, and
// it never gives up a file it can read: a full disk, a read-only file or
// folder, or a lock keeps every value, holds changes in memory and retries
// them until they are written. Only a file the database reports as damaged is
// set aside (renamed, never deleted) and a fresh one started. All members may
// be called from any thread.
//
// One player action is one commit: the writes a thread makes while it holds a
// Batch reach the disk together, in one transaction, when the batch ends, so a
// kill or a power cut leaves all of them or none (coins spent and the item not
// owned is not a state the file can be left in). Reads see them at once.
#pragma once

#include "engine/prefs/PrefValue.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace sl {

namespace detail {
class PrefsFile;
}  // namespace detail

struct PrefsOptions {
  // How often the background thread folds the write-ahead log into the database.
  std::chrono::milliseconds checkpointInterval{3000};
  // How often changes that could not be written are tried again, off the
  // calling thread (the next change and closing the store try too).
  std::chrono::milliseconds retryInterval{500};
};

class Prefs {
public:
  // Opens or creates the database at `file` (and its parent directories).
  // Never fails: see the invariants above for what happens to a bad file.
  static std::unique_ptr<Prefs> open(const std::filesystem::path& file, const PrefsOptions& options = {});
  // A store that keeps nothing between runs.
  static std::unique_ptr<Prefs> inMemory();

  // Writes what is still held in memory, waiting about a second at most.
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0) const;
  std::string getString(std::string_view key, std::string_view def = "") const;
  // True when the key holds a value of any type.
  bool hasKey(std::string_view key) const;
  // Every key that holds a value, in byte order.
  std::vector<std::string> keys() const;

  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  // Holds back the calling thread's writes until it goes, then commits them
  // all in one transaction. Batches on one thread nest: the outermost commits.
  // Writes of other threads are not part of it.
  class Batch {
  public:
    ~Batch();
    Batch(Batch&& other) noexcept : prefs_(std::exchange(other.prefs_, nullptr)) {}
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    Batch& operator=(Batch&&) = delete;

  private:
    friend class Prefs;
    explicit Batch(Prefs& prefs) : prefs_(&prefs) {}
    Prefs* prefs_;
  };
  [[nodiscard]] Batch batch();

  // True while changes reach the disk as they are made; false for a
  // memory-only store and while changes are held in memory.
  bool isPersistent() const;

private:
  explicit Prefs(std::unique_ptr<detail::PrefsFile> file);

  void store(std::string_view key, PrefValue value);
  void endBatch();

  // The keys a thread's open batch has changed, and how deeply it is nested.
  struct OpenBatch {
    int depth = 0;
    std::vector<std::string> keys;
  };

  mutable std::mutex mutex_;
  std::map<std::string, PrefValue, std::less<>> values_;
  std::map<std::thread::id, OpenBatch> batches_;
  std::unique_ptr<detail::PrefsFile> file_;  // null for a memory-only store
};

}  // namespace sl
