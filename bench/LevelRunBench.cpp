// A whole headless level run, as CI and the autopilot do it: start-up, the
// countdown, the ride to the end marker and the result. Reports simulated
// seconds (the level clock) per wall-clock second. Goal: 500x real time.
#include "app/runner/AppRunner.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Runs the game with stdout sent to `capture`; returns the captured text.
std::string runCaptured(std::vector<std::string> args, const std::filesystem::path& capture) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    if (!std::freopen(capture.c_str(), "w", stdout)) return {};
    sl::app::runFromCommandLine(static_cast<int>(argv.size()), argv.data());
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::ifstream in(capture);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_HeadlessLevelRun(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / ("stuntline-bench-" + std::to_string(::getpid()));
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        const auto begin = std::chrono::steady_clock::now();
        const std::string out = runCaptured({"stuntline", "--headless", "--autopilot", "--log-level", "error", "--level",
                                             std::to_string(level), "--data-dir", dir.string()},
                                            dir.string() + ".out");
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        const size_t at = out.find("time=");
        if (at != std::string::npos) simulated += std::stod(out.substr(at + 5));
    }
    std::filesystem::remove_all(dir);
    std::filesystem::remove(dir.string() + ".out");
    state.counters["level_clock_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["realtime_x"] = wall > 0.0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_HeadlessLevelRun)->Arg(0)->Arg(9)->Arg(19)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
