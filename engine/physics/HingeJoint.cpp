/*
 * Keeps a hinge's limits, spring and servo in plain members and tells the physics world after each
 * change, while the angle and speed are read back through the world's record.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"

namespace sl {

void HingeJoint::setLimits(const JointLimits& limits) {
    limits_ = limits;
    useLimits_ = true;
    settingsChanged();
}

void HingeJoint::setUseLimits(bool use) {
    useLimits_ = use;
    settingsChanged();
}

void HingeJoint::setSpring(const JointSpring& spring) {
    spring_ = spring;
    settingsChanged();
}

void HingeJoint::setServo(const JointServo& servo) {
    servo_ = servo;
    settingsChanged();
}

float HingeJoint::angle() const {
    PhysicsWorld* w = world();
    // Reads 0 until the joint has both a record and a world. The world answers in radians, so pi/2
    // comes back as 90.
    return record() && w ? w->impl().hingeAngle(*record()) * kRadToDeg : 0.0f;
}

float HingeJoint::velocity() const {
    PhysicsWorld* w = world();
    return record() && w ? w->impl().hingeVelocity(*record()) * kRadToDeg : 0.0f;
}

}  // namespace sl
