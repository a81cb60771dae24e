// Turns positions given relative to the course (an x and a height) into world
// positions. Everything placed this way sits in the riding plane unless a z is
// given; "above the riding line" means above the surface, or above the straight
// line across a gap, so coin arcs can follow a jump.
#pragma once

#include "engine/math/Math.h"
#include "game/content/levels/CourseProfile.h"
#include "game/content/levels/LevelData.h"

#include <vector>

namespace levels {

Vec3 aboveRidingLine(const CourseProfile& profile, float x, float height, float z = 0.0f);
// Standing on the surface, or on the pit floor where x is over a gap.
Vec3 standingOnCourse(const CourseProfile& profile, float x, float height, float z = 0.0f);
// The coins of one group, in order along the course.
std::vector<Vec3> coinPositions(const CoinGroup& group, const CourseProfile& profile);

}  // namespace levels
