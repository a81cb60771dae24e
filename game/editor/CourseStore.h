// The player's own courses: level files in "courses/" beside the settings, in
// the same format and within the same bounds as the twenty levels. A course is
// only ever written whole, after the loader has accepted its text, to a new
// temporary file that is synced and then renamed over the old one; a kill at
// any moment leaves the old course or the new one, never part of either.
#pragma once

#include "game/content/levels/LevelData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace courses {

// "courses/" under the data folder (the folder of settings.db).
std::filesystem::path folderIn(const std::filesystem::path& dataFolder);

struct CourseEntry {
    std::filesystem::path file;
    std::string name;  // the course's own name; the file's stem when it has none to read
};

// The course files in `folder`, by name (then file); none when it does not exist.
std::vector<CourseEntry> list(const std::filesystem::path& folder);

// A file in `folder` for a new course called `name` that no course holds yet:
// "sun-gorge.toml", "sun-gorge-2.toml", ... A name that would read as one of
// the game's levels ("level07") gets "-course", since the loader holds such a
// file to the level number its name promises.
std::filesystem::path newFileFor(const std::filesystem::path& folder, std::string_view name);

// Writes the course to `file` when the loader accepts it as it would be
// written; otherwise (or when the disk refuses) false with the reason in
// `error`, and whatever `file` held is untouched.
bool save(const std::filesystem::path& file, const levels::LevelData& course, std::string* error = nullptr);

// The same for a course file's text as it stands (one sent in, taken in byte
// for byte): written only when the loader accepts it.
bool saveText(const std::filesystem::path& file, const std::string& text, std::string* error = nullptr);

// Removes the temporary files of saves that were killed before their rename
// ("sun-gorge.toml.tmp-PID-N" of a process no longer running), and nothing
// else: never a course, never a save still under way. How many went.
int removeStaleTemporaries(const std::filesystem::path& folder);

std::optional<levels::LevelData> load(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace courses
