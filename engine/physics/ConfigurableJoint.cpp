/*
 * Passes changes of a joint's drives and target to the live Bullet constraint. The target is
 * stored first, so one set before the constraint exists is not lost.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace sl {

void ConfigurableJoint::setDrives() { settingsChanged(); }

void ConfigurableJoint::setTargetPosition(const Vec3& target) {
    if (target == targetPosition_) return;
    targetPosition_ = target;
    // Called every frame while the rider leans: only the three equilibrium points change.
    detail::JointRecord* r = record();
    // The cast below is unchecked, so the record's kind must confirm the constraint type.
    if (!r || !r->constraint || r->kind != detail::JointRecord::Kind::Configurable) return;
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(*r->constraint);
    for (int axis = 0; axis < 3; ++axis) c.setEquilibriumPoint(axis, target[axis]);
    // A sleeping body would not respond to the moved springs.
    if (r->own) r->own->body->activate(true);
}

Vec3 ConfigurableJoint::currentPosition() const {
    PhysicsWorld* w = world();
    return record() && w ? w->impl().configurablePosition(*record()) : Vec3(0.0f);
}

}  // namespace sl
