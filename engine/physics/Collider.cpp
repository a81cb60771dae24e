/*
 * Ties a collider to the physics world: enabling adds it, disabling removes it, and edits in
 * between go through shapeChanged so the world updates its copy. The geometry comes from the
 * subclass's describe, to which shape adds the centre.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace sl {

PhysicsWorld* Collider::world() const { return PhysicsWorld::of(engine()); }

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody>(); }

ColliderShape Collider::shape() const {
    ColliderShape s = describe();
    s.center = center_;
    return s;
}

void Collider::shapeChanged() {
    // Without a record the world holds nothing to update; the current settings are read when the
    // collider enters.
    if (record_) {
        if (PhysicsWorld* w = world()) w->impl().colliderChanged(*this);
    }
}

void Collider::onEnable() {
    PhysicsWorld* w = world();
    if (!w) {
        logWarn("'{}' has a collider but the engine has no physics world (add one with PhysicsWorld::ensure)",
                gameObject().name());
        return;
    }
    w->impl().addCollider(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* w = world()) w->impl().removeCollider(*this);
}

}  // namespace sl
