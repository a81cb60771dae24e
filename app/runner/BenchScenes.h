// The in-process half of --bench: the game's scenes drawn in a window at full
// speed (no pacing, no skipped frames, each frame timed to the GPU's end), the
// resident memory of a menu -> riding -> menu tour, and every frame over the
// hitch threshold with what it was doing.
#pragma once

#include "app/runner/BenchReport.h"

#include <string>
#include <vector>

namespace sl::app {

struct Options;

struct SceneTimes {
    std::string scene;         // "menu", "level0", ...
    std::vector<double> frameMs;  // the timed frames, in order
    double loadMs = 0.0;       // building the scene, before its first frame
    double coreMsPerFrame = 0.0;  // CPU time of every thread over the timed frames, per frame
    // The longest frame from the first one after the scene was built, warm-up
    // frames included, and which frame it was.
    double maxFrameMs = 0.0;
    int maxFrame = -1;
};

struct SceneBench {
    bool ok = false;  // a window and renderer were made
    std::vector<SceneTimes> scenes;
    double rssMenuMb = 0.0;         // after the first visit's frames
    double rssRidingMb = 0.0;       // the most seen while riding
    double rssMenuAfterRideMb = 0.0;
    std::vector<BenchHitch> hitches;
};

// Frames run after a load before timing starts (the first draws upload meshes
// and textures and build shader variants; they are still checked for hitches).
inline constexpr int kWarmUpFrames = 60;
inline constexpr int kBenchFrames = 600;

// `scenes`: "menu" (as a returning player sees it, the first-run content done),
// "garage" or "levelN" (N 0-19). With `tour`, goes back to the menu at the end.
SceneBench benchScenes(const Options& options, const std::vector<std::string>& scenes, int frames, bool tour);

// The median and 99th percentile of `values` (nearest rank); 0 when empty.
double percentile(std::vector<double> values, double fraction);

}  // namespace sl::app
