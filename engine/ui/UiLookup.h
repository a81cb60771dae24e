// Helpers for the script driver and end-to-end tests: they find an element by
// its object's name and act on it the way a finger would, through the real
// event system, at the centre of the element's box. Each queues pointer events
// that run at the start of the coming frames (a press on the next frame, a
// release on the one after; a drag over several), so the game sees exactly what
// a player's touch would produce, including being blocked by whatever covers
// the element. Each returns false (or nullopt) with one log line when the object
// is missing or inactive, has no box, or is covered at that point.
#pragma once

#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace sl {
class Engine;
}

namespace sl::ui {

// Holds the element down (its own pointer, so several can be held) until releaseByName.
bool pressByName(Engine& engine, std::string_view objectName);
bool releaseByName(Engine& engine, std::string_view objectName);
// Press on the next frame, release on the one after.
bool clickByName(Engine& engine, std::string_view objectName);
// Down at `fromCanvas` (which must lie on the element), moved to `toCanvas` over
// `steps` frames, released on the frame after. Positions in canvas units.
bool dragByName(Engine& engine, std::string_view objectName, Vec2 fromCanvas, Vec2 toCanvas, int steps = 6);
// The text of the Text on that object or, failing that, on its first active child that has one.
std::optional<std::string> labelText(Engine& engine, std::string_view objectName);
// Frames a queued gesture needs before it has fully run.
inline constexpr int kClickFrames = 2;

}  // namespace sl::ui
