// Reads the tables of a parsed level file into LevelData, checking each field
// on its own: presence, type, range and allowed words. Checks that need the
// whole course (coins above ground, checkpoint order) are the validator's.
// Throws LevelFormatError; for the loader only.
#pragma once

#include "game/content/levels/LevelData.h"

#include <toml++/toml.h>

#include <string>

namespace levels::detail {

LevelData parseLevel(const toml::table& root, const std::string& file);

}  // namespace levels::detail
