// What the game keeps about each of the player's own courses beside the
// course files, keyed by the fingerprint of the course's text
// ("course-records/<16 hex digits>/" in the data folder): the proof, the best
// time with the best run's ghost (ghosts/levelNN.ghost, as the twenty levels'
// in the data folder). Keyed by the text, a changed course starts
// with none of them, a course exported and taken in again finds its own, and
// the twenty levels' best times, medals and ghosts are never touched.
// Files are written whole and renamed into place.
#pragma once

#include "game/editor/CourseProof.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace courses {

// "course-records/" under the data folder.
std::filesystem::path recordsIn(const std::filesystem::path& dataFolder);
// The folder of one course's records.
std::filesystem::path recordFolder(const std::filesystem::path& records, std::uint64_t print);

// The fingerprint of a course file as it lies on disk; nothing when it cannot be read.
std::optional<std::uint64_t> printOfFile(const std::filesystem::path& courseFile);

std::optional<proof::Proof> loadProof(const std::filesystem::path& records, std::uint64_t print);
bool saveProof(const std::filesystem::path& records, const proof::Proof& proof, std::string* error = nullptr);

// The best time on the course, from the ghost of its best run (level: the
// course's number, which its ghost file carries).
std::optional<float> loadBest(const std::filesystem::path& records, std::uint64_t print, int level);

}  // namespace courses
