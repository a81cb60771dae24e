/*
 * Places the object each frame from its saved start, not its last position.
 */
#include "game/riding/StartWalk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

void StartWalk::start() { from_ = transform().localPosition(); }

void StartWalk::update() {
    clock_ += time().deltaTime;
    // With the defaults, clock 2.05 gives t = 0.5, eased 0.5 and 0.9 m.
    const float t = std::clamp((clock_ - begin) / (end - begin), 0.0f, 1.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    const float bob = t > 0.0f && t < 1.0f ? 0.04f * std::abs(std::sin(clock_ * 9.0f)) : 0.0f;
    transform().setLocalPosition(from_ + sl::Vec3(distance * eased, bob, 0.0f));
}

