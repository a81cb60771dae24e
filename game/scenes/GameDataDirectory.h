// Where the game's shipped data (the level files) is read from, in this order:
//  1. $STUNTLINE_LEVELS_DIR, when set, names the levels folder itself and is
//     used as it stands (an override for level makers and tests);
//  2. the installed layout: the data folder at the relative path the build
//     was configured with, from the binary's own folder (games/ and
//     share/games/stuntline under any prefix, or an unpacked package);
//  3. for a binary inside the build tree it was built in (build/stuntline, the
//     tests), the source tree's levels/.
// When none exists the installed path is given, so a missing install is what
// the error names.
#pragma once

#include <filesystem>
#include <string>

namespace scenes {

struct DataSearch {
    std::string levelsOverride;            // $STUNTLINE_LEVELS_DIR; empty when unset
    std::filesystem::path binary;          // the running binary; empty when unknown
    std::filesystem::path dataFromBinary;  // e.g. ../share/games/stuntline
    std::filesystem::path buildTree;       // the build tree the binary was built in
    std::filesystem::path sourceData;      // the source tree it was built from
};

// The levels folder that `search` finds (see the order above).
std::filesystem::path levelsDirectoryFor(const DataSearch& search);

// The levels folder of this program.
std::filesystem::path levelsDirectory();

}  // namespace scenes
