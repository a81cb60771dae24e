// The benchmark table: each figure with its goal, printed as one table and
// written as JSON. Figures keyed by scene (frame times) become one JSON object
// per figure, keyed by scene name.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sl::app {

struct BenchFigure {
    std::string key;    // JSON name, e.g. "frame_ms_median"
    std::string scene;  // "" for whole-program figures, else the JSON key inside `key`
    std::optional<double> value;  // nullopt: could not be measured (a miss)
    double goal = 0.0;
    bool atMost = true;  // the goal is an upper bound (else a lower bound)
    std::string unit;

    bool passes() const { return value && (atMost ? *value < goal : *value >= goal); }
};

struct BenchHitch {
    std::string scene;
    int frame = 0;
    double milliseconds = 0.0;
    std::string cause;
};

struct BenchReport {
    std::vector<BenchFigure> figures;
    std::vector<BenchHitch> hitches;
    // Extra figures without a goal (each level's speed, scene loads), JSON only.
    std::vector<std::pair<std::string, double>> details;

    void add(std::string key, std::string scene, std::optional<double> value, double goal, bool atMost,
             std::string unit) {
        figures.push_back({std::move(key), std::move(scene), value, goal, atMost, std::move(unit)});
    }
    // NAME=VALUE from a micro-benchmark, for a figure this table knows the goal of.
    bool addMeasured(const std::string& assignment, std::string& error);

    std::string table() const;
    std::string json() const;
};

// The riding goals: a frame inside a 60 Hz display refresh, and its slow frames
// close to it; the 2-thread goal is 30 frames a second.
inline constexpr double kFrameMedianGoalMs = 16.7;
inline constexpr double kFrameP99GoalMs = 20.0;
inline constexpr double kFrameMedian2ThreadsGoalMs = 33.0;
inline constexpr double kHitchMs = 33.0;
// No frame of a program's first ride, from the first frame after the level is
// built, may take longer than this.
inline constexpr double kFirstRideFrameMaxGoalMs = 25.0;

}  // namespace sl::app
