// The cost of the game's audio work. Goals: what the menu's first frame asks of
// the sound library with a warm cache (its music opened and checked, its click
// read) stays under 2 ms, and every sound of a riding scene under 5 ms; making a
// sound afresh (a cold cache: first run, or a new synthesis version) takes each
// music track well under a second on the background thread and the effects
// under 0.3 s together; the per-frame audio work (32 sources updating, streams
// refilled, the voice sweep) stays a few microseconds. The loopback case shows
// offline mixing runs far faster than real time.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/content/sounds/SoundLibrary.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

void synthesiseOne(benchmark::State& state, sounds::SoundId id) {
    for (auto _ : state) {
        sounds::SoundLibrary library{fs::path{}};
        benchmark::DoNotOptimize(library.clip(id));
        library.finishBackgroundWork();
    }
}

// A cache directory filled with every sound, removed at exit.
const fs::path& warmCache() {
    static const struct Cache {
        fs::path dir = fs::temp_directory_path() / ("stuntline-bench-sounds-" + std::to_string(::getpid()));
        Cache() {
            sounds::SoundLibrary library{dir};
            for (sounds::SoundId id : sounds::kAllSounds) library.prepare(id);
            library.finishBackgroundWork();
        }
        ~Cache() { fs::remove_all(dir); }
    } cache;
    return cache.dir;
}

// What the menu's first frame needs, from a warm cache.
void BM_MenuSoundsFromCache(benchmark::State& state) {
    const fs::path& dir = warmCache();
    for (auto _ : state) {
        sounds::SoundLibrary library{dir};
        benchmark::DoNotOptimize(library.clip(sounds::SoundId::MenuMusic));
        benchmark::DoNotOptimize(library.clip(sounds::SoundId::InterfaceClick));
    }
}
BENCHMARK(BM_MenuSoundsFromCache)->Unit(benchmark::kMicrosecond);

// Every sound, as a riding scene asks for them, from a warm cache.
void BM_AllSoundsFromCache(benchmark::State& state) {
    const fs::path& dir = warmCache();
    for (auto _ : state) {
        sounds::SoundLibrary library{dir};
        for (sounds::SoundId id : sounds::kAllSounds) benchmark::DoNotOptimize(library.clip(id));
    }
}
BENCHMARK(BM_AllSoundsFromCache)->Unit(benchmark::kMicrosecond);

void BM_SynthesiseMusicTrack(benchmark::State& state) {
    synthesiseOne(state, sounds::kAllSounds[static_cast<std::size_t>(state.range(0))]);
    state.SetLabel(std::string(sounds::soundName(sounds::kAllSounds[static_cast<std::size_t>(state.range(0))])));
}
BENCHMARK(BM_SynthesiseMusicTrack)
    ->Arg(static_cast<int>(sounds::SoundId::RideMusic1))
    ->Arg(static_cast<int>(sounds::SoundId::RideMusic2))
    ->Arg(static_cast<int>(sounds::SoundId::RideMusic3))
    ->Arg(static_cast<int>(sounds::SoundId::MenuMusic))
    ->UseRealTime()  // made on the background thread
    ->Unit(benchmark::kMillisecond);

void BM_SynthesiseAllEffects(benchmark::State& state) {
    for (auto _ : state) {
        sounds::SoundLibrary library{fs::path{}};
        for (sounds::SoundId id : sounds::kAllSounds) {
            if (!sounds::isMusic(id)) benchmark::DoNotOptimize(library.clip(id));
        }
    }
}
BENCHMARK(BM_SynthesiseAllEffects)->Unit(benchmark::kMillisecond);

sl::AudioClipPtr tone() {
    std::vector<float> samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(0.0627f * static_cast<float>(i));
    return sl::AudioClip::fromFloats("tone", 44100, std::move(samples));
}

// One frame of 32 playing sources that move and change pitch, as a busy riding
// scene does.
void BM_FrameWith32Sources(benchmark::State& state) {
    sl::Engine engine;
    const auto mode = state.range(0) == 0 ? sl::AudioSystem::Mode::Silent : sl::AudioSystem::Mode::Loopback;
    engine.addSystem(sl::AudioSystem::create(mode));
    const auto clip = tone();
    std::vector<sl::AudioSource*> sources;
    for (int i = 0; i < 32; ++i) {
        auto& object = engine.createObject("source");
        auto& source = object.addComponent<sl::AudioSource>();
        source.setClip(clip);
        source.setLoop(true);
        source.setSpatial(true);
        source.play();
        sources.push_back(&source);
    }
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.016f;
        for (auto* s : sources) {
            s->transform().setPosition(sl::Vec3(std::sin(t), 0.0f, 5.0f));
            s->setPitch(1.0f + 0.5f * std::sin(t));
        }
        engine.frame(1.0f / 60.0f);
    }
    state.SetLabel(state.range(0) == 0 ? "silent" : "loopback");
}
BENCHMARK(BM_FrameWith32Sources)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One 60 Hz frame of mixing with the menu music streaming from its cache file:
// the refill of its queue plus the mix.
void BM_FrameOfStreamedMusic(benchmark::State& state) {
    sounds::SoundLibrary library{warmCache()};
    auto audio = sl::AudioSystem::create(sl::AudioSystem::Mode::Loopback);
    if (audio->mode() != sl::AudioSystem::Mode::Loopback) {
        state.SkipWithError("no loopback device");
        return;
    }
    sl::PlaybackSettings settings;
    settings.loop = true;
    audio->play(library.clip(sounds::SoundId::MenuMusic), settings);
    for (auto _ : state) benchmark::DoNotOptimize(audio->renderSamples(44100 / 60));
}
BENCHMARK(BM_FrameOfStreamedMusic)->Unit(benchmark::kMicrosecond);

// Mixing one second of 16 voices offline.
void BM_LoopbackRenderOneSecond(benchmark::State& state) {
    auto audio = sl::AudioSystem::create(sl::AudioSystem::Mode::Loopback);
    if (audio->mode() != sl::AudioSystem::Mode::Loopback) {
        state.SkipWithError("no loopback device");
        return;
    }
    const auto clip = tone();
    for (int i = 0; i < 16; ++i) {
        sl::PlaybackSettings settings;
        settings.loop = true;
        settings.pitch = 0.5f + 0.1f * static_cast<float>(i);
        audio->play(clip, settings);
    }
    for (auto _ : state) benchmark::DoNotOptimize(audio->renderSamples(44100));
}
BENCHMARK(BM_LoopbackRenderOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
