// Writing a level back as the text of a level file. The text holds every
// value the loader keeps, written out in full (no field left to a default), so
// loading it gives back the same level, field for field; the line numbers and
// the source name are the only things that differ. The course editor saves
// through this, and never by writing text of its own.
#pragma once

#include "game/content/levels/LevelData.h"

#include <string>

namespace levels {

std::string writeLevelText(const LevelData& level);

// The shortest decimal that reads back as exactly `value` through the level
// reader (which parses as a double and keeps a float).
std::string exactNumber(float value);

}  // namespace levels
