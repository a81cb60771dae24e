/*
 * Turns Bullet's contact manifolds into a sorted list of touching collider pairs and compares it
 * with the previous update's list to find which contacts began and which ended. Pairs are keyed
 * and ordered by collider id, not by address or manifold order, so the results come out in a
 * repeatable order. The lists hold raw record pointers, which forget removes.
 */
#include "engine/physics/detail/ContactTracker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Records.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace sl::detail {

namespace {
bool byIds(const TouchingPair& x, const TouchingPair& y) {
    return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
}
bool sameIds(const TouchingPair& x, const TouchingPair& y) { return x.idA == y.idA && x.idB == y.idB; }

const ProxyInfo* infoOf(const btCollisionObject* o) { return static_cast<const ProxyInfo*>(o->getUserPointer()); }
}  // namespace

void ContactTracker::update(btCollisionDispatcher& dispatcher) {
    scratch_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const ProxyInfo* p0 = infoOf(manifold->getBody0());
        const ProxyInfo* p1 = infoOf(manifold->getBody1());
        // Objects without proxy info, or marked removed, have no live collider to report.
        if (!p0 || !p1 || p0->removed || p1->removed) continue;
        for (int i = 0; i < points; ++i) {
            const btManifoldPoint& cp = manifold->getContactPoint(i);
            ColliderRecord* c0 = p0->colliderAt(cp.m_index0);
            ColliderRecord* c1 = p1->colliderAt(cp.m_index1);
            if (!c0 || !c1 || !c0->component || !c1->component || c0 == c1) continue;
            TouchingPair pair;
            // Bullet's normal points from body 1 towards body 0.
            Vec3 normal = toVec3(cp.m_normalWorldOnB);
            const std::uint64_t id0 = c0->component->id();
            const std::uint64_t id1 = c1->component->id();
            // The lower id always goes first, so a pair has the same key whichever way round
            // Bullet stores it. Swapping the sides also flips the normal, which therefore points
            // from b towards a.
            if (id0 < id1) {
                pair = {id0, id1, c0, c1, false, toVec3(cp.getPositionWorldOnB()), normal};
            } else {
                pair = {id1, id0, c1, c0, false, toVec3(cp.getPositionWorldOnB()), -normal};
            }
            pair.trigger = c0->component->isTrigger() || c1->component->isTrigger();
            scratch_.push_back(pair);
        }
    }
    // One entry per pair: the first point seen in manifold order stands for it.
    std::stable_sort(scratch_.begin(), scratch_.end(), byIds);
    // unique only merges neighbours, so it relies on the sort just done.
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end(), sameIds), scratch_.end());

    began_.clear();
    ended_.clear();
    size_t i = 0, j = 0;
    // Walks both sorted lists together. With 1-2 and 1-3 before and 1-3 and 2-4 now, 1-2 ends, 2-4
    // begins and 1-3 is in neither list.
    while (i < scratch_.size() || j < current_.size()) {
        if (j == current_.size() || (i < scratch_.size() && byIds(scratch_[i], current_[j]))) {
            began_.push_back(scratch_[i++]);
        } else if (i == scratch_.size() || byIds(current_[j], scratch_[i])) {
            ended_.push_back(current_[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    // The new list is already sorted, as the next comparison needs; the old buffer is kept for
    // reuse.
    current_.swap(scratch_);
}

// Drops a collider from all three lists, so its pairs produce no ended entry at the next update.
void ContactTracker::forget(const ColliderRecord* c) {
    auto involves = [c](const TouchingPair& p) { return p.a == c || p.b == c; };
    std::erase_if(current_, involves);
    std::erase_if(began_, involves);
    std::erase_if(ended_, involves);
}

void ContactTracker::clear() {
    current_.clear();
    began_.clear();
    ended_.clear();
}

}  // namespace sl::detail
