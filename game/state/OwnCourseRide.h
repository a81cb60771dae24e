// A ride on one of the player's own courses, started from the course editor.
// While `file` is set, the riding scene builds its course from that file
// instead of levels/levelNN.toml, leaves the twenty levels' unlocks, best
// times and ghosts alone, and its Home, Next and Skip go back to the editor,
// which reopens the course and clears the ride. `menuLevel` keeps the level
// the menu had chosen, which the ride borrows for the course's theme.
#pragma once

#include <filesystem>

struct OwnCourseRide {
    static inline std::filesystem::path file;
    static inline int menuLevel = 0;
    // The course's own best run, kept apart from the twenty levels': the folder
    // of its records (course-records/<fingerprint>/, where its ghost file holds
    // the best time with the run), and that best, 0 without one. The riding
    // scene sets both as it builds the course; empty records keep nothing.
    static inline std::filesystem::path records;
    static inline float best = 0.0f;

    static bool riding() { return !file.empty(); }
};
