// The size and nesting of a level file's raw text, checked before the TOML
// reader sees it: that reader descends once per part of a dotted key or table
// header, so a key of thousands of parts would exhaust its stack. The scan is a
// lexer of its own, one pass without recursion, that knows just enough of TOML
// (strings, comments, headers, keys, lists and inline tables) never to count
// less deeply than the reader would descend; it reports the first place past
// the bounds of LevelLimits.h. For the loader only.
#pragma once

#include "game/content/levels/LevelError.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace levels::detail {

// `fileBytes` is the whole file's size when `text` holds only its beginning.
std::optional<LevelError> checkTextShape(std::string_view text, const std::string& file, std::size_t fileBytes);

// A piece of a file quoted in a message, cut short so one line stays readable.
std::string clipped(std::string_view text, std::size_t most = 40);

}  // namespace levels::detail
