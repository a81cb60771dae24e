// Ray casts and the state hash.
#include "engine/core/Fnv1a.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

#include <cmath>
#include <cstring>

namespace sl::detail {

namespace {

// Finds the nearest collider along a ray and condenses the simulated bodies into one number for
// comparing runs. A ray cast applies queued changes, clamps its length, then hands Bullet a filter
// that rejects unwanted objects and colliders while the test runs. The filter remembers the
// collider of the closest accepted hit, from which the result is filled. The hash only reads the
// world and applies no queued changes.
constexpr float kLongestRay = 10000.0f;

// The root counts as under itself; a null object or a null root gives false.
bool isUnder(const GameObject* object, const GameObject* root) {
    for (const GameObject* o = object; o; o = o->parent()) {
        if (o == root) return true;
    }
    return false;
}

// Bullet's ray test skips the overlap filter, so the query's rules are applied
// here, per collider, before a hit may count as the nearest.
class RayFilter : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayFilter(const btVector3& from, const btVector3& to, const RaycastQuery& query)
        : ClosestRayResultCallback(from, to), query_(query) {}

    // Coarse test per Bullet object. A body that passes may still own colliders to be ignored, so
    // addSingleResult checks each one again.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* info = static_cast<const ProxyInfo*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        if (!info || info->removed) return false;
        if (info->trigger && !query_.includeTriggers) return false;
        // A body under the ignored object is skipped before any shape test.
        if (query_.ignoreHierarchy && info->body && info->body->object &&
            isUnder(info->body->object, query_.ignoreHierarchy)) {
            return false;
        }
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const auto* info = static_cast<const ProxyInfo*>(result.m_collisionObject->getUserPointer());
        // For a compound's convex child Bullet passes the child index in m_triangleIndex;
        // colliderAt ignores the number when the object is not a compound.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        ColliderRecord* c = info ? info->colliderAt(child) : nullptr;
        // Returning the unchanged fraction rejects the hit, so the ray carries on to whatever lies
        // behind.
        if (!c || !c->component || !c->component->isActiveAndEnabled()) return m_closestHitFraction;
        if (c->component->isTrigger() && !query_.includeTriggers) return m_closestHitFraction;
        const int layer = c->object->layer();
        // With mask 5 (binary 101), layer 2 passes and layer 1 is skipped. Layers outside 0 to 31
        // bypass the mask, which also keeps the shift defined.
        if (layer >= 0 && layer < 32 && !((query_.layerMask >> layer) & 1u)) return m_closestHitFraction;
        if (query_.ignoreHierarchy && isUnder(c->object, query_.ignoreHierarchy)) return m_closestHitFraction;
        hitCollider = c;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    ColliderRecord* hitCollider = nullptr;

private:
    const RaycastQuery& query_;
};

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Copies three components because btVector3 carries a fourth, unused float that must not reach the
// hash.
void mix(Fnv1a& h, const btVector3& v) {
    const float f[3] = {v.x(), v.y(), v.z()};
    h.add(f);
}

}  // namespace

bool WorldImpl::raycast(const RaycastQuery& query, RaycastHit& hit) {
    hit = RaycastHit{};
    flush();
    const float length = glm::length(query.direction);
    // The negated comparisons also reject NaN. An infinite maxDistance passes and is cut to
    // kLongestRay below, keeping the end point finite.
    if (!finite(query.origin) || !finite(query.direction) || !(length > 1e-9f) || !(query.maxDistance > 0.0f)) {
        return false;
    }
    const float distance = std::min(query.maxDistance, kLongestRay);
    const Vec3 dir = query.direction / length;
    const btVector3 from = toBt(query.origin);
    const btVector3 to = toBt(query.origin + dir * distance);
    RayFilter filter(from, to, query);
    world_->rayTest(from, to, filter);
    if (!filter.hasHit() || !filter.hitCollider || !filter.hitCollider->component) return false;
    hit.collider = filter.hitCollider->component;
    hit.rigidbody = filter.hitCollider->body ? filter.hitCollider->body->component : nullptr;
    hit.point = toVec3(filter.m_hitPointWorld);
    hit.normal = glm::normalize(toVec3(filter.m_hitNormalWorld));
    // The fraction runs along the clamped ray: 0.25 of a 40 unit ray is 10.
    hit.distance = filter.m_closestHitFraction * distance;
    return true;
}

std::uint64_t WorldImpl::stateHash() const {
    Fnv1a h;
    h.add(steps_);
    // The result depends on the order of bodies_, so equal states match only when their bodies are
    // stored in the same order.
    for (const auto& b : bodies_) {
        if (!b->body || !b->inWorld) continue;
        const btTransform& t = b->body->getWorldTransform();
        mix(h, t.getOrigin());
        const btQuaternion q = t.getRotation();
        const float qf[4] = {q.x(), q.y(), q.z(), q.w()};
        h.add(qf);
        mix(h, b->body->getLinearVelocity());
        mix(h, b->body->getAngularVelocity());
    }
    return h.value();
}

}  // namespace sl::detail
