// The stored layout of one driving button, read as a player could have made it.
// The riding scene (buttonsetGamePlay) and the layout editor (buttonset) both
// read it here. A value counts only when its flag holds exactly 1; a value no
// editor can make (the file was edited by hand) must not cost the player a
// control: one that is not a number is ignored with one warning, an opacity is
// kept in 0..1, a size in the editor's range and a button wholly on the
// canvas.
#pragma once

#include "engine/math/Math.h"
#include "game/state/KeyTypes.h"

#include <optional>

namespace sl {
class GameObject;
class Prefs;
}  // namespace sl

namespace StoredButtonLayout {

// Interface depth is only draw order; a stored depth beyond this is not one.
inline constexpr float kDepthLimit = 1000.0f;

std::optional<float> opacity(const sl::Prefs& prefs, int k);
std::optional<float> size(const sl::Prefs& prefs, int k);
// Canvas reference coordinates (1280 x 720 space), depth within kDepthLimit.
std::optional<sl::Vec3> position(const sl::Prefs& prefs, int k);

// Stores `value` under `key` unless it is stored there already: the editor
// stores every frame, and a value that did not change need not reach the disk.
void store(sl::Prefs& prefs, const FloatKey& key, float value);

// Puts `button` at `position` (its pivot, in canvas units, on the canvas at
// its present size), then moves it the least that brings its whole box onto
// its canvas (its centre, should it be larger): a layout made on a wider
// screen stays within reach on a narrower one. The depth is its own.
void placeOnCanvas(sl::GameObject& button, sl::Vec3 position);

}  // namespace StoredButtonLayout
