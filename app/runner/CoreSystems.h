// The systems every run of the game has, windowed or headless, before audio
// and the renderer: shared by the program and by tests that build its scenes.
#pragma once

namespace sl {
class Engine;
}

namespace sl::app {

struct Options;

void addCoreSystems(Engine& engine, const Options& options);

}  // namespace sl::app
