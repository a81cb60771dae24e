// The pictures on the driving buttons, painted in code as white shapes with a
// dark edge on a clear ground, so they read on every button colour: a bike
// rearing up (lean back) or pitching down (lean forward) with a curved arrow
// for the turn, double arrows for the forward and reverse drive, two bars for
// pause and a round arrow for the instant restart. Square textures, painted
// afresh for each button that asks (a few milliseconds for a scene's nine).
#pragma once

#include "engine/render/Texture.h"

#include <memory>

namespace ControlLayout {

enum class Icon { None, LeanBack, LeanForward, Forward, Reverse, Pause, Restart };

// The picture, or nullptr for Icon::None.
std::shared_ptr<const sl::Texture> iconTexture(Icon icon);

}  // namespace ControlLayout
