// Setting a damaged settings database aside: the file and its -wal/-shm
// companions are renamed together, never deleted, so the player's data can
// still be rescued by hand. Internal to engine/prefs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sl::detail {

// Renames `file` to "<file>.damaged-<YYYYMMDD-HHMMSS>" (local time; "-2", "-3"...
// appended when that name is taken) and its "-wal"/"-shm" files to the same
// name plus "-wal"/"-shm". Returns the new name of the database file, or
// nothing with `error` filled when the set of files could not be moved.
std::optional<std::filesystem::path> setAsideDamaged(const std::filesystem::path& file, std::string& error);

}  // namespace sl::detail
