// How large a level file may be. The bounds sit far above anything a course
// needs (the twenty shipped levels stay under 6 KB, 38 sections, 25 coin
// entries, 4 checkpoints, 11 props, 15 decorations and 4 levels of nesting),
// and low enough that a broken or hostile file is refused within a tenth of a
// second and a few tens of megabytes. The size and the nesting are checked on
// the raw text before the TOML reader sees it (a key of thousands of parts
// would exhaust its stack), the list lengths on the parsed tables before any
// entry is read.
#pragma once

#include <cstddef>
#include <string_view>

namespace levels {

inline constexpr std::size_t kMaxLevelFileBytes = 1024 * 1024;

// How deep anything may sit: each part of a table header or dotted key, each
// list, each inline table and each entry of a `[[...]]` list counts one level
// (`[[decorations]]` then `rotation = { z = true }` puts `z` at level 4).
inline constexpr int kMaxLevelNesting = 8;

struct ListCap {
    std::string_view field;
    int most;
};

// The lists of a level file; any other list (`size`, or one the format does not
// know) holds at most kMaxOtherListEntries.
inline constexpr ListCap kLevelListCaps[] = {
    {"sections", 400}, {"coins", 100}, {"checkpoints", 50}, {"props", 200}, {"decorations", 400},
};
inline constexpr int kMaxOtherListEntries = 16;

}  // namespace levels
