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

// A level's name holds 1 to 40 characters, counted as characters, not bytes
// (forty emoji are four bytes each), and never more bytes than forty of the
// longest ones.
inline constexpr std::size_t kMaxLevelNameCharacters = 40;

constexpr bool isLevelNameLength(std::string_view name) {
    if (name.size() > 4 * kMaxLevelNameCharacters) return false;
    std::size_t characters = 0;
    for (const char c : name) characters += (static_cast<unsigned char>(c) & 0xc0u) != 0x80u;
    return characters >= 1 && characters <= kMaxLevelNameCharacters;
}

}  // namespace levels
