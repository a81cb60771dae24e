// Turns Bullet's contact manifolds into begin and end events per collider
// pair. A pair touches in a step when its manifold has at least one point
// (not when a point's distance crosses zero, which flickers). Pairs are kept
// sorted by collider id, so events come out in the same order on every run.
// Only engine/physics .cpp files include this.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

class btCollisionDispatcher;

namespace sl::detail {

struct ColliderRecord;

struct TouchingPair {
    std::uint64_t idA = 0;  // idA < idB
    std::uint64_t idB = 0;
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    bool trigger = false;
    Vec3 point{0.0f};
    Vec3 normalTowardsA{0.0f, 1.0f, 0.0f};
};

class ContactTracker {
public:
    // Reads this step's manifolds and fills began() and ended().
    void update(btCollisionDispatcher& dispatcher);
    const std::vector<TouchingPair>& began() const { return began_; }
    const std::vector<TouchingPair>& ended() const { return ended_; }
    // Forgets every pair of a collider that leaves the world (no end event).
    void forget(const ColliderRecord* c);
    void clear();
    size_t touchingCount() const { return current_.size(); }

private:
    std::vector<TouchingPair> current_;
    std::vector<TouchingPair> scratch_;
    std::vector<TouchingPair> began_;
    std::vector<TouchingPair> ended_;
};

}  // namespace sl::detail
