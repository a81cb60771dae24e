// Why the settings file cannot be used just now, sorted by what the store does
// about it and what the player can do. Only Damaged means the file itself is
// bad; every other problem is outside the file and may pass, so the file is
// kept and the store tries again. Internal to engine/prefs.
#pragma once

#include "engine/prefs/detail/SqliteHandles.h"

#include <string>
#include <string_view>
#include <system_error>

namespace sl::detail {

enum class FileProblem {
  None,
  Damaged,       // SQLite reports it as not a database or corrupt
  Locked,        // another connection holds the write lock
  DiskFull,      // no space left for the database or its log
  NoPermission,  // the file or its folder is read-only, or cannot be read
  ReadOnlyDisk,  // the file system it is on is mounted read-only
  NotAFile,      // a FIFO, a folder or a device stands where a file of the store should be
  Other,         // anything else (an I/O error, a file where the folder should be...)
};

// A problem with the detail that explains it ("disk I/O error", "Not a directory").
struct FileError {
  FileProblem problem = FileProblem::None;
  std::string detail;

  explicit operator bool() const { return problem != FileProblem::None; }
};

FileError fileErrorOf(const SqliteError& error);
FileError fileErrorOf(const std::error_code& error);

// Short words for the log line: "disk full".
std::string reasonFor(const FileError& error);
// What the player can do about it: "free some space on the disk".
std::string_view adviceFor(FileProblem problem);

}  // namespace sl::detail
