// Writing the settings file and keeping what cannot be written yet. See
// detail/PrefsFile.h.
#include "engine/prefs/detail/PrefsFile.h"

#include "engine/core/Log.h"
#include "engine/prefs/detail/UnsavedChanges.h"

#include <algorithm>
#include <thread>

namespace sl::detail {
namespace {

// A retry from the game's own write must not stall its frame on a lock.
constexpr std::chrono::milliseconds kNoWait{0};
// Closing is the last chance for kept changes: worth waiting for a lock, of
// whatever kind, this long.
constexpr std::chrono::milliseconds kClosingLockWait{1000};
// Between two tries while closing, when the file could not even be opened.
constexpr std::chrono::milliseconds kClosingRetryPause{20};

FileError openForWriting(const std::filesystem::path& file, std::unique_ptr<PrefsDatabase>& database) {
  if (FileError folder = makeParentFolder(file)) return folder;
  if (FileError odd = notRegularFiles(file)) return odd;
  PrefsDatabase::OpenResult opened = PrefsDatabase::open(file);
  database = std::move(opened.database);
  return database ? FileError{} : fileErrorOf(opened.error);
}

// "1 change", "3 changes".
std::string changes(std::size_t count) {
  std::string text = std::to_string(count);
  text += count == 1 ? " change" : " changes";
  return text;
}

}  // namespace

PrefsFile::PrefsFile(std::filesystem::path file, const PrefsOptions& options, std::unique_ptr<PrefsDatabase> database,
                     Access access)
    : file_(std::move(file)),
      checkpointInterval_(options.checkpointInterval),
      access_(access),
      retrier_(options.retryInterval, [this] { return retry(); }) {
  // The retry thread is already running here, though it sleeps until the first wake.
  std::lock_guard lock(mutex_);
  if (database) adopt(std::move(database));
}

PrefsFile::~PrefsFile() { saveBeforeClosing(); }

// Writes straight to the database only while nothing is kept. Otherwise the change joins kept_,
// replacing an older value of its key: with 3 kept and 5 written directly, a later retry would put
// 3 back over the 5.
void PrefsFile::write(const std::string& key, const PrefValue& value) {
  std::lock_guard lock(mutex_);
  if (access_ == Access::LeaveAlone) {
    kept_.insert_or_assign(key, value);
    return;
  }
  if (database_ && kept_.empty()) {
    SqliteError error;
    if (database_->upsert(key, value, error)) return;
    kept_.insert_or_assign(key, value);
    noteProblem(fileErrorOf(error));
  } else {
    kept_.insert_or_assign(key, value);
    if (database_ && saveKept(kNoWait)) return;
  }
  // Reached only when changes remain unwritten, so the retry thread has work.
  retrier_.wake();
}

void PrefsFile::writeAll(const PrefsDatabase::Values& values) {
  std::lock_guard lock(mutex_);
  if (access_ == Access::LeaveAlone) {
    for (const auto& [key, value] : values) kept_.insert_or_assign(key, value);
    return;
  }
  const bool wasKeeping = !kept_.empty();
  if (database_ && !wasKeeping) {
    SqliteError error;
    if (database_->upsertAll(values, error)) return;
    noteProblem(fileErrorOf(error));
  }
  // Kept changes and these go in one transaction, so the action stays whole.
  for (const auto& [key, value] : values) kept_.insert_or_assign(key, value);
  if (database_ && wasKeeping && saveKept(kNoWait)) return;
  retrier_.wake();
}

bool PrefsFile::writing() const {
  std::lock_guard lock(mutex_);
  return access_ == Access::Write && database_ && kept_.empty();
}

bool PrefsFile::saveKept(std::chrono::milliseconds lockWait) {
  if (kept_.empty()) return true;
  if (!database_) return false;
  SqliteError error;
  database_->setLockWait(lockWait);
  const bool saved = database_->upsertAll(kept_, error);
  database_->setLockWait(PrefsDatabase::kLockWait);
  if (!saved) {
    noteProblem(fileErrorOf(error));
    return false;
  }
  if (reported_ != FileProblem::None) {
    sl::logInfo("Stored settings: writing to {} works again; saved {} kept in memory", file_.string(),
                 changes(kept_.size()));
    reported_ = FileProblem::None;
  }
  kept_.clear();
  if (std::exchange(unsavedPending_, false)) removeUnsavedChanges(file_);
  return true;
}

// Runs on the retry thread. True lets that thread sleep until the next wake; false brings another
// attempt after the interval.
bool PrefsFile::retry() {
  {
    std::lock_guard lock(mutex_);
    if (kept_.empty() || access_ == Access::LeaveAlone) return true;
    if (database_) return saveKept(kNoWait);
  }
  // Opening reads and checks the whole file, so it runs without the lock: the
  // game's writes meanwhile only add to the kept changes.
  std::unique_ptr<PrefsDatabase> reopened;
  const FileError error = openForWriting(file_, reopened);
  std::lock_guard lock(mutex_);
  if (!reopened) {
    noteProblem(error);
    return false;
  }
  adopt(std::move(reopened));
  // Includes the changes that arrived while the file was being opened.
  return saveKept(kNoWait);
}

// The caller holds mutex_. Checkpoints start only once a database has been opened.
void PrefsFile::adopt(std::unique_ptr<PrefsDatabase> database) {
  database_ = std::move(database);
  if (!checkpointer_) checkpointer_ = std::make_unique<WalCheckpointer>(file_, checkpointInterval_);
}

// Logs only when the kind of problem changes, so a disk that stays full through many retries gives
// one warning. lastError_ is updated every time, for the message at closing.
void PrefsFile::noteProblem(const FileError& error) {
  lastError_ = error;
  if (error.problem == reported_) return;
  reported_ = error.problem;
  sl::logWarn("Stored settings: cannot write {} ({}); keeping changes in memory and retrying — {}", file_.string(),
               reasonFor(error), adviceFor(error.problem));
}

void PrefsFile::applyUnsaved(std::vector<PrefsDatabase::Row>& rows) {
  if (access_ == Access::LeaveAlone) return;  // the file's own values were not read either
  std::optional<PrefsDatabase::Values> unsaved = readUnsavedChanges(file_);
  if (!unsaved || unsaved->empty()) return;
  for (const auto& change : *unsaved) {
    const auto same = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.first == change.first; });
    if (same != rows.end()) {
      same->second = change.second;
    } else {
      rows.push_back(change);
    }
  }
  sl::logInfo("Stored settings: applying {} a run before could not save to {}", changes(unsaved->size()),
              file_.string());
  {
    std::lock_guard lock(mutex_);
    unsavedPending_ = true;
  }
  writeAll(*unsaved);
  std::lock_guard lock(mutex_);
  if (unsavedPending_ && database_ && kept_.empty()) {
    unsavedPending_ = false;
    removeUnsavedChanges(file_);
  }
}

void PrefsFile::saveBeforeClosing() {
  retrier_.stop();
  std::lock_guard lock(mutex_);
  if (kept_.empty()) return;
  if (access_ == Access::LeaveAlone) {
    sl::logWarn("Stored settings: {} of this run not saved: {} could not be read when the game started, so it "
                 "was left as it was",
                 changes(kept_.size()), file_.string());
    return;
  }
  // The same wait whatever holds the lock: one on writing only lets the file
  // open and waits in the commit; one on reading too (an exclusive locking
  // mode) keeps the file from opening at all, so opening is tried again.
  const auto deadline = std::chrono::steady_clock::now() + kClosingLockWait;
  for (;;) {
    if (!database_) {
      std::unique_ptr<PrefsDatabase> reopened;
      if (const FileError error = openForWriting(file_, reopened)) {
        lastError_ = error;
      } else {
        adopt(std::move(reopened));
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (database_ && saveKept(std::max(left, std::chrono::milliseconds(0)))) return;
    if (lastError_.problem != FileProblem::Locked || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::min(kClosingRetryPause, left));
  }
  // Beside the store, for the next start; a full disk fails this too.
  if (!saveUnsavedChanges(file_, kept_)) {
    sl::logWarn("Stored settings: could not write {} to {} before quitting ({}); kept them in {}, written at the "
                 "next start — {}",
                 changes(kept_.size()), file_.string(), reasonFor(lastError_), unsavedChangesFile(file_).string(),
                 adviceFor(lastError_.problem));
    return;
  }
  sl::logError("Stored settings: could not write {} to {} before quitting ({}); they are lost — {}",
                changes(kept_.size()), file_.string(), reasonFor(lastError_), adviceFor(lastError_.problem));
}

}  // namespace sl::detail
