// The stored settings' side on disk: the file, the connection that writes it
// when one can be had, the changes that have not reached it yet, and the
// threads that keep it healthy. Internal to engine/prefs.
//
// A change is written before write() returns whenever the file can be written.
// When it cannot (a full disk, a read-only file or folder, a lock), the change
// is kept here and tried again: at the next change, on a timer off the game
// thread, and once more when the store closes, trying for up to a second
// whatever kind of lock is held. What a lock still keeps out then goes to a
// file of its own beside the store (detail/UnsavedChanges.h), applied at the
// next start. One log line says what is wrong and what the player can do, once
// per kind of problem, and another when writing works again.
//
// A file that exists but could not be read at all is left exactly as it is for
// the whole run: the game started from defaults, so writing its changes over
// the file could replace what the player had earned.
#pragma once

#include "engine/prefs/Prefs.h"
#include "engine/prefs/detail/FileProblem.h"
#include "engine/prefs/detail/PrefsDatabase.h"
#include "engine/prefs/detail/RetryTimer.h"
#include "engine/prefs/detail/WalCheckpointer.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sl::detail {

// Makes the folder that holds `file`.
FileError makeParentFolder(const std::filesystem::path& file);
// A problem when the file or its -wal or -shm companion is there but is not a
// regular file (SQLite would block for ever reading a FIFO, and write through
// a symbolic link).
FileError notRegularFiles(const std::filesystem::path& file);

class PrefsFile {
public:
  struct Opened {
    std::unique_ptr<PrefsFile> file;  // null only when no file was given
    std::vector<PrefsDatabase::Row> rows;
  };
  // Opens the settings at `file`, setting it aside only when SQLite reports it
  // damaged. See PrefsFileOpening.cpp for the order of fallbacks.
  static Opened open(const std::filesystem::path& file, const PrefsOptions& options);

  ~PrefsFile();
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  void write(const std::string& key, const PrefValue& value);
  // Writes every value in one transaction (with any changes still kept), or
  // keeps them all.
  void writeAll(const PrefsDatabase::Values& values);
  // True while changes reach the file as they are made.
  bool writing() const;

private:
  // What the store may do with the file.
  enum class Access {
    Write,      // write it, or keep changes and retry until it can be written
    LeaveAlone  // never touch it this run (it exists but could not be read)
  };

  PrefsFile(std::filesystem::path file, const PrefsOptions& options, std::unique_ptr<PrefsDatabase> database,
            Access access);
  static Opened openFile(const std::filesystem::path& file, const PrefsOptions& options);
  // Takes in the changes a run before could not save: over `rows`, and to the
  // file at once or kept with the rest.
  void applyUnsaved(std::vector<PrefsDatabase::Row>& rows);
  // After SQLite called the file damaged: set it aside and start a fresh one.
  static Opened startFresh(const std::filesystem::path& file, const PrefsOptions& options, const FileError& damage);

  // Writes every kept change in one transaction; the caller holds mutex_.
  bool saveKept(std::chrono::milliseconds lockWait);
  // One attempt of the retry timer; true when nothing is left to do.
  bool retry();
  void adopt(std::unique_ptr<PrefsDatabase> database);
  void noteProblem(const FileError& error);
  // Marks a problem as already reported (by the line logged at open).
  void markReported(FileProblem problem) { reported_ = problem; }
  void saveBeforeClosing();

  const std::filesystem::path file_;
  const std::chrono::milliseconds checkpointInterval_;
  const Access access_;
  mutable std::mutex mutex_;
  std::unique_ptr<PrefsDatabase> database_;  // null while the file cannot be opened for writing
  PrefsDatabase::Values kept_;               // changes that have not reached the file
  FileProblem reported_ = FileProblem::None;
  bool unsavedPending_ = false;  // the unsaved-changes file holds changes not yet in the file
  FileError lastError_;
  std::unique_ptr<WalCheckpointer> checkpointer_;
  RetryTimer retrier_;  // last member: its thread stops before the rest goes
};

}  // namespace sl::detail
