// The game's name as a solid, "STUNTLINE" in chunky slanted capitals: a gold
// face plate on a darker, slightly wider body, so the letters read with an
// outline as the menu's title does. The intro drops it; the poster draws it.
//
// Metres: the letters stand on y = 0, centred on x = 0, their face towards -z
// (the default camera) at z = -kTitleDepth / 2.
#pragma once

#include "engine/render/Mesh.h"

inline constexpr float kTitleHeight = 2.5f;
inline constexpr float kTitleDepth = 0.9f;

sl::Mesh makeTitleMesh();
// The title's extent (its box collider and its framing).
sl::Vec3 titleSize();
