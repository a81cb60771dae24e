// The window a player left is the window the next start opens: its place, size
// and fullscreen are stored under "WindowPlace" when a windowed run ends and
// read back at the next one. The command line wins over what is stored
// (--width, --height, --fullscreen); screenshots and benchmarks use only what
// their command line says. A stored value the game did not write (not five
// whole numbers, a size out of range) is ignored.
#pragma once

#include "engine/render/Window.h"

#include <optional>
#include <string>
#include <string_view>

namespace sl {
class Prefs;
}

namespace sl::app {

struct Options;

// "x y width height fullscreen", e.g. "120 80 1280 720 0".
std::string windowPlaceText(const WindowPlace& place);
std::optional<WindowPlace> parseWindowPlace(std::string_view text);

// The window of a run: the stored place (when there is one and the run uses
// it), then what the command line gives.
WindowOptions rememberedWindowOptions(const Options& options, const Prefs& prefs);
// Stores the window's place for the next start.
void rememberWindow(Prefs& prefs, const Window& window);

}  // namespace sl::app
