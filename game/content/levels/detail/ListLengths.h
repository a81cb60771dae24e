// The length of every list in a parsed level file against the caps of
// LevelLimits.h, checked before any entry is read so no later step works
// through an oversized list. Throws LevelFormatError at the first entry past
// its cap; for the loader only (this header shows toml++ types).
#pragma once

#include <toml++/toml.h>

#include <string>

namespace levels::detail {

void checkListLengths(const toml::table& root, const std::string& file);

}  // namespace levels::detail
