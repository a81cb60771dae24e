// The shape of one section: the points of its riding surface from a given start
// point. Shapes are chosen so that every ground section starts and ends in a
// way the bike can ride: slopes leave and arrive level, kickers rise from level
// to their lip angle, landings fall from their entry angle to level.
#pragma once

#include "engine/math/Math.h"
#include "game/content/levels/LevelData.h"

#include <vector>

namespace levels {

// Appends the section's surface points after `start` (which is not repeated),
// no two more than `maxSegment` apart. A gap appends nothing.
void appendSectionPoints(const Section& section, Vec2 start, float maxSegment, std::vector<Vec2>& out);

// Where the riding line is after the section.
Vec2 sectionEnd(const Section& section, Vec2 start);

// Steepest surface angle of the section in degrees (0 for gaps and flats, 90
// for stairs, which climb by risers).
float steepestAngle(const Section& section);

// The exponent of a kicker or landing curve y = t^p that meets its angle.
float rampExponent(const Section& section);

}  // namespace levels
