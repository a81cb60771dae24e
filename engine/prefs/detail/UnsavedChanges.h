// Changes a run could not write before it closed (another program held the
// settings file locked past the closing wait), kept in a file of their own
// beside the store, "<file>.unsaved", and applied at the next start, so
// nothing made in a run is lost because of a lock. The file is a small
// database of the same table, written in one transaction: whole or absent.
// Internal to engine/prefs.
#pragma once

#include "engine/prefs/detail/FileProblem.h"
#include "engine/prefs/detail/PrefsDatabase.h"

#include <filesystem>
#include <optional>

namespace sl::detail {

std::filesystem::path unsavedChangesFile(const std::filesystem::path& file);

// Writes `changes` as the unsaved changes of `file`, replacing any before.
FileError saveUnsavedChanges(const std::filesystem::path& file, const PrefsDatabase::Values& changes);
// The unsaved changes of `file`; nothing when there are none. A file of
// them that cannot be used is set aside (damaged) or left (unreadable), with
// one log line.
std::optional<PrefsDatabase::Values> readUnsavedChanges(const std::filesystem::path& file);
// Removes them once they are in the store.
void removeUnsavedChanges(const std::filesystem::path& file);

}  // namespace sl::detail
