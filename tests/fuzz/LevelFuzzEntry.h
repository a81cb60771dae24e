// What the level fuzz target does with one input, shared by its libFuzzer entry
// (LevelFuzz.cpp) and the test that replays the inputs kept under
// tests/fuzz/regressions/levels/: read the bytes as a level file and, when they
// make a level, build its course as the riding scene would. Whatever the bytes,
// this returns within moments and in little memory (the fuzzer's time and
// memory limits and the sanitizers catch the rest); false means a refused file
// came back without a message.
#pragma once

#include "game/content/levels/CourseGeometry.h"
#include "game/content/levels/LevelLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzing {

inline bool readLevelBytes(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto level = levels::loadLevelText(text, "fuzz.toml", &error);
    if (!level) return !error.empty();
    const levels::CourseGeometry course = levels::buildCourse(*level);
    return !course.pieces.empty();
}

}  // namespace fuzzing
