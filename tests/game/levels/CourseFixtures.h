// Levels built in code for the course tests: a list of sections between a
// level lead-in and a finish, with nothing else on the course.
#pragma once

#include "game/content/levels/LevelData.h"

#include <initializer_list>

namespace levels::testing {

inline Section flat(float length) { return Section{.type = SectionType::Flat, .length = length}; }
inline Section slope(float length, float height) {
    return Section{.type = SectionType::Slope, .length = length, .height = height};
}
inline Section kicker(float length, float height, float lip) {
    return Section{.type = SectionType::Kicker, .length = length, .height = height, .angle = lip};
}
inline Section landing(float length, float height, float angle) {
    return Section{.type = SectionType::Landing, .length = length, .height = height, .angle = angle};
}
inline Section gap(float width, float height = 0.0f) {
    return Section{.type = SectionType::Gap, .length = width, .height = height};
}
inline Section stairs(int steps, float stepHeight, float stepLength) {
    return Section{.type = SectionType::Stairs,
                   .length = static_cast<float>(steps) * stepLength,
                   .steps = steps,
                   .stepHeight = stepHeight,
                   .stepLength = stepLength};
}
inline Section bridge(float length, float sag) {
    return Section{.type = SectionType::Bridge, .length = length, .sag = sag, .thickness = 0.35f, .look = Look::Planks};
}
inline Section platform(float length) {
    return Section{.type = SectionType::Platform, .length = length, .thickness = 0.8f, .look = Look::Rock};
}
inline Section quarter(float radius, float angle) {
    return Section{.type = SectionType::Quarter, .angle = angle, .radius = radius};
}
inline Section finish(float length = 30.0f) {
    return Section{.type = SectionType::Finish, .length = length, .endMarker = 6.0f};
}

// A course from x = -20 at height 0: 30 m of flat, the given sections, a finish.
inline LevelData courseOf(std::initializer_list<Section> middle) {
    LevelData level;
    level.source = "course.toml";
    level.courseBeginX = -20.0f;
    level.sections.push_back(flat(30.0f));
    level.sections.insert(level.sections.end(), middle.begin(), middle.end());
    level.sections.push_back(finish());
    return level;
}

}  // namespace levels::testing
