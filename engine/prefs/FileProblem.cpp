// Sorting settings-file failures. See detail/FileProblem.h.
#include "engine/prefs/detail/FileProblem.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace sl::detail {
namespace {

// The operating system's word decides where SQLite's code is only "I/O error"
// or "cannot open" (a full disk shows as an I/O error while making the
// shared-memory file; a file of mode 000 as "unable to open").
FileProblem problemOfErrno(int number) {
  // A used-up quota (EDQUOT) counts as a full disk, and 0, meaning no system error was recorded,
  // falls to Other.
  switch (number) {
    case ENOSPC:
    case EDQUOT:
      return FileProblem::DiskFull;
    case EACCES:
    case EPERM:
      return FileProblem::NoPermission;
    case EROFS:
      return FileProblem::ReadOnlyDisk;
    default:
      return FileProblem::Other;
  }
}

}  // namespace

FileError fileErrorOf(const SqliteError& error) {
  // No mode the player could change: the whole disk is read-only.
  if (error.systemErrno == EROFS) return {FileProblem::ReadOnlyDisk, error.message};
  FileProblem problem = FileProblem::Other;
  // The cases are primary result codes. A code that matches none of them is sorted by the system's
  // errno instead: SQLITE_CANTOPEN with EACCES becomes NoPermission, and SQLITE_IOERR with ENOSPC
  // becomes DiskFull.
  switch (error.code) {
    case SQLITE_OK:
      problem = FileProblem::None;
      break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      problem = FileProblem::Damaged;
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      problem = FileProblem::Locked;
      break;
    case SQLITE_FULL:
      problem = FileProblem::DiskFull;
      break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      problem = FileProblem::NoPermission;
      break;
    default:
      problem = problemOfErrno(error.systemErrno);
      break;
  }
  std::string detail = error.message;
  // Only Other needs the system's words added, since reasonFor() shows its detail as it is: "disk
  // I/O error" with EIO becomes "disk I/O error: Input/output error". The other problems found
  // here have a wording of their own there.
  if (error.systemErrno != 0 && problem == FileProblem::Other) {
    detail += ": ";
    detail += std::strerror(error.systemErrno);
  }
  return {problem, std::move(detail)};
}

FileError fileErrorOf(const std::error_code& error) {
  if (!error) return {};
  // A value is an errno number only in these two categories; in another one the same number could
  // mean anything.
  const FileProblem problem =
      error.category() == std::generic_category() || error.category() == std::system_category()
          ? problemOfErrno(error.value())
          : FileProblem::Other;
  return {problem, error.message()};
}

// The detail reaches the player only for Damaged, NotAFile and Other; the rest have a fixed text
// and drop it.
std::string reasonFor(const FileError& error) {
  switch (error.problem) {
    case FileProblem::None:
      return "no problem";
    case FileProblem::Damaged:
      return "the file is damaged: " + error.detail;
    case FileProblem::Locked:
      return "locked by another program";
    case FileProblem::DiskFull:
      return "disk full";
    case FileProblem::NoPermission:
      return "permission denied";
    case FileProblem::ReadOnlyDisk:
      return "the file system is read-only";
    // Neither fileErrorOf() yields NotAFile, so whoever reports it must fill in a detail that
    // reads well alone.
    case FileProblem::NotAFile:
    case FileProblem::Other:
      break;
  }
  return error.detail;
}

// Each text returned is a string literal, so the view stays valid for the whole run.
std::string_view adviceFor(FileProblem problem) {
  switch (problem) {
    case FileProblem::None:
      return "nothing to do";
    case FileProblem::Damaged:
      return "restart the game to set the file aside";
    case FileProblem::Locked:
      return "close any other copy of the game";
    case FileProblem::DiskFull:
      return "free some space on the disk";
    case FileProblem::NoPermission:
      return "make the file and its folder readable and writable";
    case FileProblem::ReadOnlyDisk:
      return "mount it writable, or keep the game's data folder on a disk that can be written";
    case FileProblem::NotAFile:
      return "move it out of the folder";
    // Leaves the switch for the general advice below. Without a default label, a compiler can warn
    // when a new FileProblem has no case.
    case FileProblem::Other:
      break;
  }
  return "check the disk and the folder";
}

}  // namespace sl::detail
