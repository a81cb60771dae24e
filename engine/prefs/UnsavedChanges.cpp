// Changes kept beside the store across a lock at closing. See detail/UnsavedChanges.h.
#include "engine/prefs/detail/UnsavedChanges.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/prefs/detail/DamagedFile.h"

#include <system_error>

namespace sl::detail {

// Keeps a set of changes in a small database beside the store and hands them back later. The three
// functions after this one all derive its path here, so saving, reading and removing agree on one
// name: "prefs.db" gives "prefs.db.unsaved". Reading leaves a usable file in place, so the caller
// must remove it once the changes are in the store.
std::filesystem::path unsavedChangesFile(const std::filesystem::path& file) {
  std::filesystem::path unsaved = file;
  unsaved += ".unsaved";
  return unsaved;
}

FileError saveUnsavedChanges(const std::filesystem::path& file, const PrefsDatabase::Values& changes) {
  const std::filesystem::path unsaved = unsavedChangesFile(file);
  // The empty suffix checks the database itself. The other two are the log files SQLite opens by
  // name beside it, so they are checked before the open below.
  for (const char* companion : {"", "-wal", "-shm"}) {
    std::filesystem::path named = unsaved;
    named += companion;
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(named, ec)) || notARegularFile(named)) {
      return {FileProblem::NotAFile, named.filename().string() + " is not a regular file"};
    }
  }
  PrefsDatabase::OpenResult opened = PrefsDatabase::open(unsaved);
  if (!opened.database) return fileErrorOf(opened.error);
  SqliteError error;
  if (!opened.database->upsertAll(changes, error)) return fileErrorOf(error);
  return {};
}

std::optional<PrefsDatabase::Values> readUnsavedChanges(const std::filesystem::path& file) {
  const std::filesystem::path unsaved = unsavedChangesFile(file);
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and gets the log
  // line below instead of passing for no changes.
  if (!std::filesystem::exists(std::filesystem::symlink_status(unsaved, ec))) return std::nullopt;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(unsaved, ec)) || notARegularFile(unsaved)) {
    sl::logError("Stored settings: {} is not a regular file; the changes it should hold are not applied — move it "
                 "out of the folder",
                 unsaved.string());
    return std::nullopt;
  }
  PrefsDatabase::OpenResult read = PrefsDatabase::read(unsaved);
  if (!read.rows) {
    const FileError error = fileErrorOf(read.error);
    if (error.problem == FileProblem::Damaged) {
      std::string moveError;
      // Only damage moves the file; after any other error it keeps its name, so a later call can
      // find it again.
      const auto aside = setAsideDamaged(unsaved, moveError);
      sl::logError("Stored settings: the changes a run could not save, {}, are damaged ({}); {}", unsaved.string(),
                   error.detail, aside ? "moved them aside to " + aside->string() : "could not move them aside");
    } else {
      sl::logError("Stored settings: cannot read the changes a run could not save, {} ({}); they are kept for a "
                   "later start — {}",
                   unsaved.string(), reasonFor(error), adviceFor(error.problem));
    }
    return std::nullopt;
  }
  PrefsDatabase::Values changes;
  // Should a key come twice, the later row wins.
  for (auto& [key, value] : *read.rows) changes.insert_or_assign(std::move(key), std::move(value));
  return changes;
}

void removeUnsavedChanges(const std::filesystem::path& file) {
  const std::filesystem::path unsaved = unsavedChangesFile(file);
  std::error_code ec;
  // The database goes last, so an interrupted removal does not leave a log without its database.
  // Errors are ignored, and a file that stays will be found by the next read.
  for (const char* companion : {"-wal", "-shm", ""}) {
    std::filesystem::path named = unsaved;
    named += companion;
    std::filesystem::remove(named, ec);
  }
}

}  // namespace sl::detail
