// Loading level files. A level comes back only when its file parsed, every field
// was right and the whole level passed validation (LevelValidator.h); otherwise
// the result is empty and `error`, when given, receives one line naming the
// file, the line and the field:
//   "levels/level07.toml:23: sections[4].height: expected a number, found a string"
// Nothing here throws or logs; callers log the message.
#pragma once

#include "game/content/levels/LevelData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levels {

// "level07.toml" for level 7.
std::string levelFileName(int number);

std::optional<LevelData> loadLevel(const std::filesystem::path& path, std::string* error = nullptr);

// Only the level's name, for a mention (an ad for the level): the file is read
// within the same bounds but not checked as a whole (a plain `name = "..."`
// line is taken as it stands), which costs a hundred times less. Empty when it
// cannot be read or has no name of 1 to 40 characters.
std::optional<std::string> readLevelName(const std::filesystem::path& path);

// `name` stands for the file in messages; when it reads "levelNN.toml" the
// level's number must be NN.
std::optional<LevelData> loadLevelText(std::string_view text, const std::string& name, std::string* error = nullptr);

// level00.toml to level19.toml from `directory`, in order, or the first error.
std::optional<std::vector<LevelData>> loadAllLevels(const std::filesystem::path& directory,
                                                    std::string* error = nullptr);

}  // namespace levels
