/*
 * Enters a joint into the engine's physics world when it is enabled and takes it out when
 * disabled. In between, changed settings reach the simulation through the record the world keeps.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace sl {

PhysicsWorld* Joint::world() const { return PhysicsWorld::of(engine()); }

Rigidbody* Joint::body() const { return gameObject().getComponent<Rigidbody>(); }

// A record alone is not enough, as its constraint may be null.
bool Joint::isHolding() const { return record_ && record_->constraint; }

void Joint::settingsChanged() {
    // With no record there is nothing to update, and the new values simply stay in the joint's
    // members.
    if (!record_) return;
    if (PhysicsWorld* w = world()) w->impl().jointSettingsChanged(*this);
}

void Joint::onEnable() {
    PhysicsWorld* w = world();
    if (!w) {
        logWarn("'{}' has a joint but the engine has no physics world (add one with PhysicsWorld::ensure)",
                gameObject().name());
        return;
    }
    w->impl().addJoint(*this);
}

void Joint::onDisable() {
    if (PhysicsWorld* w = world()) w->impl().removeJoint(*this);
}

}  // namespace sl
