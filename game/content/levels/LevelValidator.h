// Checks a level as a whole once its fields have been read: the order of the
// sections, the start, exactly thirty coins clear of the ground, at least two
// checkpoints on level ground before the finish, props that do not block the
// ride, decorations clear of the riding line, and gaps some speed can clear.
// Reports the first problem found, pointing at the entry's line in the file.
#pragma once

#include "game/content/levels/CourseProfile.h"
#include "game/content/levels/LevelData.h"
#include "game/content/levels/LevelError.h"

#include <optional>

namespace levels {

// The fastest approach a gap may ask for; beyond it no rider can make the jump.
inline constexpr float kFastestRequiredApproach = 18.0f;  // m/s

std::optional<LevelError> validateLevel(const LevelData& level, const CourseProfile& profile);

}  // namespace levels
