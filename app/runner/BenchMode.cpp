#include "app/runner/BenchMode.h"

#include "app/runner/BenchReport.h"
#include "app/runner/BenchScenes.h"
#include "app/runner/ChildProcess.h"
#include "app/runner/Options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace sl::app {

namespace {

constexpr int kStartupRuns = 5;
constexpr int kIdleMenuFrames = 600;  // ten seconds at 60 Hz
constexpr int kSimRunsPerLevel = 3;
constexpr int kLevels = 20;
constexpr double kStartupGoalMs = 250.0;
constexpr double kIdleCoresGoal = 0.1;
constexpr double kMemoryGoalMb = 120.0;
constexpr double kSimSpeedGoal = 500.0;
constexpr double kRidingCoreMsGoal = 50.0;
constexpr int kFirstRideSeconds = 20;

// A data directory of the benchmark's own, so stored settings play no part; removed at the end.
class ScratchDir {
public:
    // The process id in the name keeps two benchmarks running at once apart, and the removal
    // clears what an earlier process with the same id may have left.
    ScratchDir()
        : path_(std::filesystem::temp_directory_path() / ("stuntline-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        // The error_code overload is used because an exception leaving a destructor would end the
        // program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the directory while the other object still used it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A returning player's start: the first-run intro is done, so the first scene is the menu.
std::vector<std::string> windowArgs(const Options& o, const std::string& dataDir) {
    return {"--data-dir", dataDir, "--log-level", "warn", "--set", "Scene=1", "--width",
            std::to_string(o.width.value_or(1280)), "--height", std::to_string(o.height.value_or(720))};
}

// Takes the nearest rank, not an average: five values give the third smallest, four give the
// second. The vector is a copy, so the caller's order is kept.
double median(std::vector<double> v) { return percentile(std::move(v), 0.5); }

// A plain start, the first one warming the caches: milliseconds to the first frame.
std::optional<double> measureStartup(const Options& o, const std::string& dataDir) {
    std::vector<double> ms;
    // Runs 0 to 5 make six starts; run 0 is dropped below and five are kept.
    for (int run = 0; run <= kStartupRuns; ++run) {
        ChildOptions child{windowArgs(o, dataDir), {}, true};
        // With a single frame the child signals ready after its frame loop has ended.
        child.args.insert(child.args.end(), {"--frames", "1"});
        const ChildRun r = runChild(child);
        // One start without a ready signal gives up the whole figure, rather than taking a median
        // of fewer runs.
        if (!r.readySeconds) return std::nullopt;
        if (run > 0) ms.push_back(*r.readySeconds * 1000.0);
    }
    return median(ms);
}

// CPU cores a paced, untouched menu keeps busy after its first frame.
std::optional<double> measureIdleMenu(const Options& o, const std::string& dataDir) {
    ChildOptions child{windowArgs(o, dataDir), {}, true};
    // The child signals at the start of its second frame, so the span measured covers the other
    // 599.
    child.args.insert(child.args.end(), {"--frames", std::to_string(kIdleMenuFrames)});
    const ChildRun r = runChild(child);
    // The wall time check also guards the division below. As an example, 0.5 CPU seconds over 10
    // wall seconds is 0.05 cores, inside the goal of 0.1.
    if (!r.readySeconds || r.exitStatus != 0 || r.wallSecondsAfterReady <= 0.0) return std::nullopt;
    return r.cpuSecondsAfterReady / r.wallSecondsAfterReady;
}

// Level-clock seconds per wall second of a headless autopilot ride, start-up included; median of runs.
std::optional<double> measureSimSpeed(int level, const std::string& dataDir) {
    std::vector<double> speeds;
    for (int run = 0; run < kSimRunsPerLevel; ++run) {
        const ChildRun r = runChild({{"--headless", "--level", std::to_string(level), "--autopilot", "--data-dir",
                                      dataDir, "--log-level", "warn"},
                                     {},
                                     false});
        // The leading space keeps a longer name that ends in "time=" from matching.
        const size_t at = r.output.find(" time=");
        // An exit status of 0 is not enough: the ride must also have printed its time and
        // finished=1.
        if (r.exitStatus != 0 || at == std::string::npos || r.output.find("finished=1") == std::string::npos) {
            std::fprintf(stderr, "--bench: level %d did not finish headless: %s\n", level, r.output.c_str());
            return std::nullopt;
        }
        // The 6 skips " time=", and atof stops at the first character after the number. A 30
        // second ride done in 0.05 wall seconds scores 600.
        speeds.push_back(std::atof(r.output.c_str() + at + 6) / r.wallSeconds);
    }
    return median(speeds);
}

// The median frame of level 0 with the software renderer on two threads.
std::optional<double> measureTwoThreads(const Options& o, const std::string& dataDir) {
    ChildOptions child{windowArgs(o, dataDir), {{"LP_NUM_THREADS", "2"}}, false};
    // Naming a scene sends the child down runBench's short path; a plain --bench there would start
    // children of its own without end.
    child.args.insert(child.args.end(), {"--bench", "--bench-scenes", "level0"});
    const ChildRun r = runChild(child);
    // Must match the row name that BenchReport::table() builds from key and scene.
    const std::string key = "frame_ms_median[level0]";
    const size_t at = r.output.find(key);
    if (r.exitStatus != 0 || at == std::string::npos) return std::nullopt;
    // The child prints "-" for a figure it could not measure.
    const char* value = r.output.c_str() + at + key.size();
    // strtod skips the padding of the column and stops before the unit. On "-" it consumes nothing
    // and leaves end at value, which is how an unmeasured figure is told from a number.
    char* end = nullptr;
    const double ms = std::strtod(value, &end);
    if (end == value) return std::nullopt;
    return ms;
}

// The longest frame of a fresh program's first ride: the menu as a returning
// player meets it, then twenty seconds of level 0 from the first frame after
// it is built, in a child process of its own.
std::optional<double> measureFirstRide(const Options& o, const std::string& dataDir) {
    ChildOptions child{windowArgs(o, dataDir), {}, false};
    child.args.insert(child.args.end(), {"--bench", "--bench-scenes", "menu", "--bench-scenes", "level0",
                                         "--bench-frames", std::to_string(kFirstRideSeconds * 60 - kWarmUpFrames)});
    const ChildRun r = runChild(child);
    const std::string key = "frame_ms_max[level0]";
    const size_t at = r.output.find(key);
    if (r.exitStatus != 0 || at == std::string::npos) return std::nullopt;
    const char* value = r.output.c_str() + at + key.size();
    char* end = nullptr;
    const double ms = std::strtod(value, &end);
    if (end == value) return std::nullopt;
    return ms;
}

void addFrameFigures(BenchReport& report, const SceneBench& scenes) {
    // A scene that timed no frames (a level that would not load ends the run)
    // is unmeasured, a miss, not a pass at 0 ms.
    const auto timed = [](const SceneTimes& s, double value) {
        return s.frameMs.empty() ? std::nullopt : std::optional<double>(value);
    };
    for (const SceneTimes& s : scenes.scenes)
        report.add("frame_ms_median", s.scene, timed(s, median(s.frameMs)), kFrameMedianGoalMs, true, "ms");
    for (const SceneTimes& s : scenes.scenes)
        report.add("frame_ms_p99", s.scene, timed(s, percentile(s.frameMs, 0.99)), kFrameP99GoalMs, true, "ms");
    for (const SceneTimes& s : scenes.scenes) {
        if (s.scene.rfind("level", 0) == 0)
            report.add("frame_core_ms", s.scene, timed(s, s.coreMsPerFrame), kRidingCoreMsGoal, true, "ms");
    }
    for (const SceneTimes& s : scenes.scenes) report.details.push_back({"scene_load_ms." + s.scene, s.loadMs});
    for (const SceneTimes& s : scenes.scenes) report.details.push_back({"frame_ms_max." + s.scene, s.maxFrameMs});
    report.hitches = scenes.hitches;
}

// How many frames went over the hitch threshold and why, and the worst few;
// the JSON lists every one.
void printHitches(const std::vector<BenchHitch>& hitches) {
    std::map<std::string, int> byCause;
    for (const BenchHitch& h : hitches) ++byCause[h.scene + ", " + h.cause];
    std::printf("frames over %.0f ms: %zu\n", kHitchMs, hitches.size());
    for (const auto& [what, count] : byCause) std::printf("  %4d  %s\n", count, what.c_str());
    // Sorts a copy, since the report keeps its hitches in the order they happened.
    std::vector<BenchHitch> worst = hitches;
    std::sort(worst.begin(), worst.end(), [](const BenchHitch& a, const BenchHitch& b) { return a.milliseconds > b.milliseconds; });
    // Without the minimum, a list shorter than five would be padded with empty hitches.
    worst.resize(std::min<size_t>(worst.size(), 5));
    for (const BenchHitch& h : worst) {
        std::printf("  worst: %s frame %d: %.1f ms (%s)\n", h.scene.c_str(), h.frame, h.milliseconds, h.cause.c_str());
    }
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream file(path);
    file << text;
    return static_cast<bool>(file);
}

// Both macros are needed: NDEBUG only says that asserts are off, while __OPTIMIZE__ is set by GCC
// and Clang when they optimise.
std::string buildNote() {
#if defined(NDEBUG) && defined(__OPTIMIZE__)
    return "game code built optimised (NDEBUG)";
#else
    return "game code NOT built optimised: figures are not comparable";
#endif
}

}  // namespace

int runBench(const Options& options) {
    BenchReport report;
    for (const std::string& measured : options.benchAdd) {
        std::string error;
        if (!report.addMeasured(measured, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kBadCommandLine;
        }
    }
    const ScratchDir scratch;
    Options inProcess = options;
    inProcess.dataDir = scratch.string();

    // Only the scenes asked for: a child measuring one figure, or a developer.
    if (!options.benchScenes.empty()) {
        const int frames = options.benchFrames > 0 ? options.benchFrames : kBenchFrames;
        const SceneBench scenes = benchScenes(inProcess, options.benchScenes, frames, false);
        if (!scenes.ok) return 1;
        addFrameFigures(report, scenes);
        // The longest frame of this program's first ride, held to its goal.
        for (const SceneTimes& s : scenes.scenes) {
            if (s.scene.rfind("level", 0) != 0 || s.maxFrame < 0) continue;
            report.add("frame_ms_max", s.scene, s.maxFrameMs, kFirstRideFrameMaxGoalMs, true, "ms");
            break;
        }
        std::fputs(report.table().c_str(), stdout);
        return 0;
    }

    std::fprintf(stderr, "bench: start-up...\n");
    const std::optional<double> startup = measureStartup(options, scratch.string());
    std::fprintf(stderr, "bench: idle menu (%d paced frames)...\n", kIdleMenuFrames);
    const std::optional<double> idle = measureIdleMenu(options, scratch.string());
    std::fprintf(stderr, "bench: scenes in a window...\n");
    const SceneBench scenes = benchScenes(inProcess, {"menu", "garage", "level0", "level19"}, kBenchFrames, true);
    std::fprintf(stderr, "bench: a fresh program's first ride...\n");
    const std::optional<double> firstRide = measureFirstRide(options, scratch.string());
    std::fprintf(stderr, "bench: level 0 on two renderer threads...\n");
    const std::optional<double> twoThreads = measureTwoThreads(options, scratch.string());
    std::fprintf(stderr, "bench: every level headless...\n");
    // A level that does not finish leaves the figure unmeasured, a miss.
    std::optional<double> slowest;
    bool everyLevel = true;
    for (int level = 0; level < kLevels && everyLevel; ++level) {
        const std::optional<double> speed = measureSimSpeed(level, scratch.string());
        everyLevel = speed.has_value();
        if (!speed) break;
        report.details.push_back({"sim_speed_x.level" + std::to_string(level), *speed});
        slowest = std::min(slowest.value_or(*speed), *speed);
    }
    if (!everyLevel) slowest.reset();

    report.add("startup_ms", "", startup, kStartupGoalMs, true, "ms");
    report.add("menu_idle_cores", "", idle, kIdleCoresGoal, true, "cores");
    addFrameFigures(report, scenes);
    report.add("frame_ms_median_2threads", "level0", twoThreads, kFrameMedian2ThreadsGoalMs, true, "ms");
    report.add("frame_ms_max", "level0_first_ride", firstRide, kFirstRideFrameMaxGoalMs, true, "ms");
    std::optional<double> rssMenu, rssRiding;
    if (scenes.ok) {
        rssMenu = scenes.rssMenuMb;
        rssRiding = scenes.rssRidingMb;
        report.details.push_back({"rss_menu_after_ride_mb", scenes.rssMenuAfterRideMb});
    }
    report.add("rss_menu_mb", "", rssMenu, kMemoryGoalMb, true, "MB");
    report.add("rss_riding_mb", "", rssRiding, kMemoryGoalMb, true, "MB");
    report.add("sim_speed_x_min", "", slowest, kSimSpeedGoal, false, "x");
    // The micro-benchmarks' figures, when given, go last.
    std::rotate(report.figures.begin(), report.figures.begin() + static_cast<std::ptrdiff_t>(options.benchAdd.size()),
                report.figures.end());

    std::printf("%s\n%s", buildNote().c_str(), report.table().c_str());
    printHitches(report.hitches);
    if (!options.benchJson.empty() && !writeFile(options.benchJson, report.json())) {
        std::fprintf(stderr, "--bench-json: could not write %s\n", options.benchJson.c_str());
        return 1;
    }
    return 0;
}

}  // namespace sl::app
