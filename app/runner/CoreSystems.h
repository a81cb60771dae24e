// The systems every run of the game has, windowed or headless, before audio
// and the renderer: shared by the program and by tests that build its scenes.
#pragma once

#include <filesystem>
#include <memory>

namespace sl {
class Engine;
}
namespace sounds {
class SoundLibrary;
}

namespace sl::app {

struct Options;

// The folder the run keeps its data in: --data-dir, or the user's data directory.
std::filesystem::path dataDirectory(const Options& options);

void addCoreSystems(Engine& engine, const Options& options);

// The sound library the run hands its scenes, owned by the run for longer than
// its engine; none for a headless run, which hears nothing.
std::unique_ptr<sounds::SoundLibrary> makeSoundLibrary(const Options& options);

}  // namespace sl::app
