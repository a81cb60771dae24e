// The stored settings. See Prefs.h; the disk side is detail/PrefsFile.h.
#include "engine/prefs/Prefs.h"

#include "engine/prefs/detail/PrefsFile.h"

namespace sl {

Prefs::Prefs(std::unique_ptr<detail::PrefsFile> file) : file_(std::move(file)) {}

// Defined here, where PrefsFile is a complete type, as the unique_ptr needs in order to delete it.
Prefs::~Prefs() = default;

std::unique_ptr<Prefs> Prefs::open(const std::filesystem::path& file, const PrefsOptions& options) {
  detail::PrefsFile::Opened opened = detail::PrefsFile::open(file, options);
  std::unique_ptr<Prefs> prefs(new Prefs(std::move(opened.file)));
  // Rows go straight into values_ and not through store(), which would write each one back to the
  // file it came from. No lock is needed while no other thread can know the object.
  for (auto& [key, value] : opened.rows) prefs->values_.insert_or_assign(std::move(key), std::move(value));
  return prefs;
}

// With a null file, store() and endBatch() change memory only and isPersistent() is false.
std::unique_ptr<Prefs> Prefs::inMemory() { return std::unique_ptr<Prefs>(new Prefs(nullptr)); }

int Prefs::getInt(std::string_view key, int def) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  // A value of another type counts as missing: a key stored as the float 1.5 makes getInt(key, 7)
  // return 7.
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

// Returns a copy, since a reference into values_ could change under the caller once the lock is
// released.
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

std::vector<std::string> Prefs::keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  names.reserve(values_.size());
  for (const auto& entry : values_) names.push_back(entry.first);
  return names;
}

void Prefs::setInt(std::string_view key, int value) { store(key, value); }

void Prefs::setFloat(std::string_view key, float value) { store(key, value); }

void Prefs::setString(std::string_view key, std::string_view value) { store(key, std::string(value)); }

bool Prefs::isPersistent() const { return file_ && file_->writing(); }

// Batches are counted per thread, so writes from other threads still go to the file at once. The
// Batch must end on the thread that opened it, because endBatch() looks the count up by the
// current thread.
Prefs::Batch Prefs::batch() {
  std::lock_guard lock(mutex_);
  ++batches_[std::this_thread::get_id()].depth;
  return Batch(*this);
}

Prefs::Batch::~Batch() {
  if (prefs_) prefs_->endBatch();
}

void Prefs::store(std::string_view key, PrefValue value) {
  // The lock is held through the write so that two threads writing one key
  // leave the disk with the value memory ends with.
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
  } else {
    it->second = std::move(value);
  }
  if (const auto open = batches_.find(std::this_thread::get_id()); open != batches_.end()) {
    // Memory already has the new value, so reads see it before the commit; only the key is noted
    // here.
    open->second.keys.push_back(it->first);
    return;
  }
  if (file_) file_->write(it->first, it->second);
}

void Prefs::endBatch() {
  std::lock_guard lock(mutex_);
  const auto open = batches_.find(std::this_thread::get_id());
  // Nested batches commit once, with the outermost: at depth 2 the inner end leaves 1 and returns,
  // and the outer end reaches 0 and goes on.
  if (open == batches_.end() || --open->second.depth > 0) return;
  // What memory holds now is what is committed, so a key another thread wrote
  // meanwhile leaves the disk agreeing with memory.
  detail::PrefsDatabase::Values changes;
  // A key set three times in the batch is listed three times but ends as one entry in changes.
  for (const std::string& key : open->second.keys) {
    if (const auto it = values_.find(key); it != values_.end()) changes.insert_or_assign(key, it->second);
  }
  // Erased only after the loop, which reads the keys through this iterator.
  batches_.erase(open);
  if (file_ && !changes.empty()) file_->writeAll(changes);
}

}  // namespace sl
