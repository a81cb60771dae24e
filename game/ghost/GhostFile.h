// The ghost of a level's best run on disk: one file per level in "ghosts/"
// beside the settings, holding the best time and the recording with a checksum.
// A file is written whole to a temporary name ("levelNN.ghost.new", made
// exclusively and never through a link, in a "ghosts/" that is no link) and
// renamed into place, so a crash while saving leaves the old ghost or the new
// one, never half of one. A best time and its ghost go together: the ghost is
// written first, the time committed, then the ghost put in place; a ghost left
// under its temporary name by a stop between the two is put in place at the
// next start when its time is the stored best, and removed otherwise.
// A file that is missing reads as no ghost; one that is damaged, cut short or
// for another level reads as no ghost with one log line, and is never trusted.
#pragma once

#include "engine/core/ReplacementFile.h"
#include "game/ghost/GhostRecording.h"

#include <filesystem>
#include <functional>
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
// Writes it whole under its temporary name, for putInPlace once its best time
// is stored; nothing (one log line) if it cannot be written.
std::optional<sl::ReplacementFile> prepare(const std::filesystem::path& folder, const StoredGhost& ghost);
// Renames a prepared ghost over the level's; false (old ghost untouched) with one log line.
bool putInPlace(sl::ReplacementFile& file);
// Both at once; false (old ghost untouched) with one log line if it cannot.
bool save(const std::filesystem::path& folder, const StoredGhost& ghost);
// At start: every ghost left under its temporary name is put in place when its
// time is `storedBest(level)`, and removed otherwise.
void settleLeftovers(const std::filesystem::path& folder, const std::function<float(int level)>& storedBest);

}  // namespace ghostfile
