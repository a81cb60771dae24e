// An axis-aligned rectangle given by its two corners. The interface works in two
// spaces: canvas units (origin bottom-left, y up, one unit per reference pixel)
// and window pixels (origin top-left, y down); a Rect does not know which, the
// name of the variable says it. `min` is never above or right of `max`.
#pragma once

#include "engine/math/Math.h"

#include <algorithm>

namespace sl {

struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    static Rect fromCorners(Vec2 a, Vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }

    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    // Edges inclusive, so a pointer on the border of a button still hits it.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Rect expanded(float by) const { return {min - Vec2(by), max + Vec2(by)}; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace sl
