// The ghost of a level's best run on disk: one file per level in "ghosts/"
// beside the settings, holding the best time and the recording with a checksum.
// A file is written whole to a temporary name and renamed into place, so a
// crash while saving leaves the old ghost or the new one, never half of one.
// A file that is missing reads as no ghost; one that is damaged, cut short or
// for another level reads as no ghost with one log line, and is never trusted.
#pragma once

#include "game/ghost/GhostRecording.h"

#include <filesystem>
#include <optional>

struct StoredGhost {
    int level = 0;
    int bike = 0;           // the bike it was ridden on
    float bestTime = 0.0f;  // seconds on the level clock at the finish
    GhostRecording recording;
};

namespace ghostfile {

std::filesystem::path pathFor(const std::filesystem::path& folder, int level);

// The ghost stored for `level` in `folder`, if there is a sound one.
std::optional<StoredGhost> load(const std::filesystem::path& folder, int level);
// Stores it atomically; false (old ghost untouched) with one log line if it cannot.
bool save(const std::filesystem::path& folder, const StoredGhost& ghost);

}  // namespace ghostfile
