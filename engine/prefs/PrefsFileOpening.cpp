// Opening the settings file. See detail/PrefsFile.h.
//
// The order of fallbacks: the file as it is, for reading and writing; if it
// can be read but not written (a full disk, a read-only file or folder), its
// values are read without writing anything and changes are kept and retried;
// if SQLite reports it damaged (not a database, corrupt), it is set aside and a
// fresh file started; if it exists but cannot be read at all, it is left alone
// for the run. Nothing but a file SQLite calls damaged is ever moved, and
// nothing is ever deleted.
#include "engine/prefs/detail/DamagedFile.h"
#include "engine/prefs/detail/PrefsFile.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

#include <optional>
#include <system_error>

namespace sl::detail {
namespace {

// A file that cannot even be looked at may well exist.
bool mayExist(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::exists(file, ec) || ec;
}

}  // namespace

FileError makeParentFolder(const std::filesystem::path& file) {
  if (!file.has_parent_path()) return {};
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  return fileErrorOf(ec);
}

FileError notRegularFiles(const std::filesystem::path& file) {
  for (const char* companion : {"", "-wal", "-shm"}) {
    std::filesystem::path named = file;
    named += companion;
    // SQLite would write through a link (a planted settings.db-wal pointing
    // at another file would be overwritten), so one is never opened.
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(named, ec))) {
      return {FileProblem::NotAFile, named.filename().string() + " is a symbolic link, not a regular file"};
    }
    if (const std::optional<std::string> kind = notARegularFile(named)) {
      return {FileProblem::NotAFile, named.filename().string() + " is " + *kind + ", not a regular file"};
    }
  }
  return {};
}

PrefsFile::Opened PrefsFile::open(const std::filesystem::path& file, const PrefsOptions& options) {
  Opened opened = openFile(file, options);
  if (opened.file) opened.file->applyUnsaved(opened.rows);
  return opened;
}

PrefsFile::Opened PrefsFile::openFile(const std::filesystem::path& file, const PrefsOptions& options) {
  Opened opened;
  if (file.empty()) {
    sl::logError("Stored settings: no file given; settings will last only until the game quits");
    return opened;
  }
  auto make = [&](std::unique_ptr<PrefsDatabase> database, Access access) {
    return std::unique_ptr<PrefsFile>(new PrefsFile(file, options, std::move(database), access));
  };

  if (const FileError folder = makeParentFolder(file)) {
    opened.file = make(nullptr, Access::Write);
    opened.file->markReported(folder.problem);
    sl::logWarn("Stored settings: cannot create the folder {} ({}); keeping changes in memory and retrying — {}",
                 file.parent_path().string(), reasonFor(folder), adviceFor(folder.problem));
    return opened;
  }

  if (const FileError odd = notRegularFiles(file)) {
    opened.file = make(nullptr, Access::LeaveAlone);
    opened.file->markReported(odd.problem);
    sl::logError("Stored settings: cannot read {} ({}); leaving it as it is and starting from defaults, so changes "
                  "last only until the game quits — {}, then restart the game",
                  file.string(), reasonFor(odd), adviceFor(odd.problem));
    return opened;
  }

  PrefsDatabase::OpenResult first = PrefsDatabase::open(file);
  if (first.database) {
    opened.file = make(std::move(first.database), Access::Write);
    opened.rows = std::move(*first.rows);
    return opened;
  }
  FileError problem = fileErrorOf(first.error);
  if (!problem) problem = {FileProblem::Other, "unknown error"};
  std::optional<std::vector<PrefsDatabase::Row>> rows = std::move(first.rows);
  const bool existed = mayExist(file);
  bool withoutItsLog = false;
  if (problem.problem != FileProblem::Damaged && !rows && existed) {
    PrefsDatabase::OpenResult read = PrefsDatabase::read(file);
    const FileError readError = fileErrorOf(read.error);
    if (read.rows) {
      rows = std::move(read.rows);
      withoutItsLog = read.withoutItsLog;
    } else if (readError.problem == FileProblem::Damaged) {
      problem = readError;
    }
  }
  if (problem.problem == FileProblem::Damaged) return startFresh(file, options, problem);

  const std::string reason = reasonFor(problem);
  const std::string_view advice = adviceFor(problem.problem);
  if (rows && withoutItsLog) {
    // What was read is older than what is on disk: writing a change made from
    // it (a balance, say) would put an old value over a newer one.
    opened.file = make(nullptr, Access::LeaveAlone);
    sl::logError("Stored settings: cannot read the log {}-wal beside {} ({}); read the {} settings saved before it "
                  "but will not write over the newer ones, so changes last only until the game quits — {}, then "
                  "restart the game",
                  file.string(), file.string(), reason, rows->size(), advice);
    opened.rows = std::move(*rows);
  } else if (rows) {
    opened.file = make(nullptr, Access::Write);
    sl::logWarn("Stored settings: cannot write {} ({}); read its {} settings, keeping changes in memory and "
                 "retrying — {}",
                 file.string(), reason, rows->size(), advice);
    opened.rows = std::move(*rows);
  } else if (!existed) {
    opened.file = make(nullptr, Access::Write);
    sl::logWarn("Stored settings: cannot create {} ({}); keeping changes in memory and retrying — {}", file.string(),
                 reason, advice);
  } else {
    opened.file = make(nullptr, Access::LeaveAlone);
    sl::logError("Stored settings: cannot read {} ({}); leaving it as it is and starting from defaults, so changes "
                  "last only until the game quits — {}, then restart the game",
                  file.string(), reason, advice);
  }
  opened.file->markReported(problem.problem);
  return opened;
}

PrefsFile::Opened PrefsFile::startFresh(const std::filesystem::path& file, const PrefsOptions& options,
                                        const FileError& damage) {
  Opened opened;
  std::string moveError;
  const std::optional<std::filesystem::path> setAside = setAsideDamaged(file, moveError);
  if (!setAside) {
    opened.file.reset(new PrefsFile(file, options, nullptr, Access::LeaveAlone));
    sl::logError("Stored settings: {} is damaged ({}) and could not be moved aside ({}); settings will last only "
                  "until the game quits",
                  file.string(), damage.detail, moveError);
    return opened;
  }
  PrefsDatabase::OpenResult fresh = PrefsDatabase::open(file);
  if (fresh.database) {
    opened.file.reset(new PrefsFile(file, options, std::move(fresh.database), Access::Write));
    sl::logWarn("Stored settings: {} is damaged ({}); moved it aside to {} and started fresh settings", file.string(),
                 damage.detail, setAside->string());
    return opened;
  }
  const FileError freshError = fileErrorOf(fresh.error);
  opened.file.reset(new PrefsFile(file, options, nullptr, Access::Write));
  opened.file->markReported(freshError.problem);
  sl::logWarn("Stored settings: {} is damaged ({}); moved it aside to {}, but cannot create a fresh file yet ({}); "
               "keeping changes in memory and retrying — {}",
               file.string(), damage.detail, setAside->string(), reasonFor(freshError), adviceFor(freshError.problem));
  return opened;
}

}  // namespace sl::detail
