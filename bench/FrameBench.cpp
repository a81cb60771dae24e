// Cost of the engine's frame itself: an empty headless frame and one with 1,000
// behaviours that each do a little work in every phase.
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {

struct Busy : sl::Behaviour {
    float value = 0.0f;
    void fixedUpdate() override { value += 1.0f; }
    void update() override { value *= 0.999f; }
    void lateUpdate() override { value -= 0.5f; }
};

void BM_EmptyFrame(benchmark::State& state) {
    sl::Engine engine;
    for (auto _ : state) engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWith1000Behaviours(benchmark::State& state) {
    sl::Engine engine;
    for (int i = 0; i < 1000; ++i) engine.createObject("o" + std::to_string(i)).addComponent<Busy>();
    for (auto _ : state) engine.frame(1.0f / 60.0f);
    state.counters["behaviours"] = 1000;
}
BENCHMARK(BM_FrameWith1000Behaviours);

}  // namespace

BENCHMARK_MAIN();
