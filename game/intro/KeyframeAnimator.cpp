/*
 * Advances its own clock in update() and poses the target from the keys around that time. sample()
 * may also be called directly and leaves the clock alone. The keys must be in ascending time,
 * because the span is found by binary search.
 */
#include "game/intro/KeyframeAnimator.h"

#include "engine/core/Transform.h"
#include "engine/math/Euler.h"

#include <algorithm>
#include <cmath>

namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slopes there, so neighbouring spans
// meet smoothly.
template <class V>
V catmullRom(const V& p0, const V& p1, const V& p2, const V& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace

void KeyframeAnimator::update() {
    elapsed_ += time().deltaTime;
    sample(elapsed_);
}

void KeyframeAnimator::sample(float seconds) {
    if (keys.empty()) return;
    sl::Transform& t = target ? *target : transform();
    const float end = keys.back().time;
    // With a last key at 4 s, 9.5 s wraps to 1.5 s. A last key at 0 is left out, since fmod by
    // zero gives NaN.
    if (loop && end > 0.0f) seconds = std::fmod(seconds, end);
    const auto next = std::upper_bound(keys.begin(), keys.end(), seconds,
                                       [](float s, const Keyframe& k) { return s < k.time; });
    // Before the first key, or from the last one on, there is no span to blend, so the nearest end
    // pose is held.
    if (next == keys.begin() || next == keys.end()) {
        const Keyframe& k = next == keys.begin() ? keys.front() : keys.back();
        t.setLocalPosition(k.position);
        t.setLocalRotation(sl::quatFromEuler(k.euler));
        return;
    }
    const size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    // The first and last spans lack an outer neighbour, so their own end key stands in for it and
    // no index leaves the list.
    const Keyframe& before = i > 0 ? keys[i - 1] : a;
    const Keyframe& after = i + 2 < keys.size() ? keys[i + 2] : b;
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (seconds - a.time) / span : 1.0f;
    t.setLocalPosition(catmullRom(before.position, a.position, b.position, after.position, f));
    t.setLocalRotation(sl::quatFromEuler(catmullRom(before.euler, a.euler, b.euler, after.euler, f)));
}
