// The cost of one stored-settings write, the step that runs inside a frame when
// a coin is credited or a control button is dragged in the layout editor.
// Goals: p99 under 100 µs and no single write over 2 ms, because a write that
// paid for a WAL checkpoint would drop a frame. The second case checkpoints
// every 20 ms so that checkpoints run all through the measurement.
#include "engine/prefs/Prefs.h"
#include "game/state/Keys.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class BenchDir {
public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stuntline-prefsbench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

double percentile(const std::vector<double>& sorted, double fraction) {
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[index];
}

void BM_PrefsWrite(benchmark::State& state) {
  BenchDir dir;
  auto prefs = sl::Prefs::open(dir.path() / "prefs.db", sl::PrefsOptions{std::chrono::milliseconds(state.range(0))});
  if (!prefs->isPersistent()) {
    state.SkipWithError("no settings database could be opened");
    return;
  }
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  int n = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    keys::buttonX(n % 9).set(*prefs, static_cast<float>(n) * 0.5f);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    ++n;
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = percentile(micros, 0.5);
  state.counters["p99_us"] = percentile(micros, 0.99);
  state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_PrefsWrite)->ArgName("checkpoint_ms")->Arg(3000)->Arg(20)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// Reads come from memory and must stay far below a write.
void BM_PrefsRead(benchmark::State& state) {
  BenchDir dir;
  auto prefs = sl::Prefs::open(dir.path() / "prefs.db");
  for (const KeyInfo& key : keys::all()) {
    if (key.type == KeyType::Float) prefs->setFloat(key.name, 1.0f);
  }
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(keys::t(n % 9).get(*prefs, 0.5f));
    ++n;
  }
}
BENCHMARK(BM_PrefsRead);

}  // namespace

BENCHMARK_MAIN();
