// A run that never draws (headless: the autopilot, scripts, simulation checks)
// adds this system before its first scene. Builders of what only the eye sees
// (backdrops, button pictures) ask framesAreDrawn() and leave it out, which is
// a good part of a headless ride's start; objects and colliders stay the same.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/System.h"

namespace sl {

struct NothingDrawn : System {};

inline bool framesAreDrawn(const Engine& engine) { return engine.findSystem<NothingDrawn>() == nullptr; }

}  // namespace sl
