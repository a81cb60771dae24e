// Joints: turning HingeJoint and ConfigurableJoint components into Bullet
// constraints. Bullet's first body is always the connected body (or the fixed
// world) and its second the joint's own body, so every angle and offset reads
// as "this body relative to the connected one".
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include <cmath>

namespace sl::detail {

namespace {

Pose worldPose(const GameObject& o) { return {o.transform().position(), o.transform().rotation()}; }

// A rotation whose z axis is `axis` (for hinges) ...
Quat frameAlongZ(const Vec3& axis) {
    const Vec3 z = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(0, 0, 1);
    const Vec3 helper = std::abs(z.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 x = glm::normalize(glm::cross(helper, z));
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(Mat3(x, y, z)));
}

// ... and one whose x axis is `primary` and y axis lies towards `secondary`.
Quat frameAlongX(const Vec3& primary, const Vec3& secondary) {
    const Vec3 x = glm::length(primary) > 1e-6f ? glm::normalize(primary) : Vec3(1, 0, 0);
    Vec3 y = secondary - x * glm::dot(secondary, x);
    if (glm::length(y) < 1e-6f) y = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    y = glm::normalize(y - x * glm::dot(y, x));
    const Vec3 z = glm::cross(x, y);
    return glm::normalize(glm::quat_cast(Mat3(x, y, z)));
}

float radians(float degrees) { return degrees * kDegToRad; }

void setMotion(btGeneric6DofSpring2Constraint& c, int axis, JointMotion motion, float lo, float hi) {
    switch (motion) {
        case JointMotion::Locked: c.setLimit(axis, 0.0f, 0.0f); break;
        case JointMotion::Limited: c.setLimit(axis, lo, hi); break;
        case JointMotion::Free: c.setLimit(axis, 1.0f, -1.0f); break;  // lower above upper: free
    }
}

// Bullet would quietly soften springs it thinks too stiff for the lighter
// body (a quarter of its natural frequency per step); the suspension and the
// rider's hips need the stiffness as given. Damping stays capped at what one
// step can take out of the lighter body's speed: more would overshoot and ring.
void setDrive(btGeneric6DofSpring2Constraint& c, int axis, const JointDrive& drive) {
    c.enableSpring(axis, drive.active());
    if (!drive.active()) return;
    c.setStiffness(axis, drive.positionSpring, false);
    c.setDamping(axis, drive.positionDamper, true);
}

}  // namespace

void WorldImpl::destroyJointConstraint(JointRecord& r) {
    if (!r.constraint) return;
    world_->removeConstraint(r.constraint.get());
    // A released body must fall at once, even if it had gone to sleep.
    if (r.own && r.own->body) r.own->body->activate(true);
    if (r.connected && r.connected->body) r.connected->body->activate(true);
    r.constraint.reset();
    r.own = nullptr;
    r.connected = nullptr;
}

void WorldImpl::buildJoint(JointRecord& r) {
    Joint* joint = r.component;
    if (!joint || r.constraint) return;
    Rigidbody* ownBody = joint->body();
    BodyRecord* own = ownBody ? ownBody->record_ : nullptr;
    if (!own || !own->inWorld) return;  // waits for its body
    Rigidbody* connectedBody = joint->connectedBody.get();
    BodyRecord* connected = nullptr;
    if (connectedBody) {
        connected = connectedBody->record_;
        if (!connected || !connected->inWorld) return;
        if (connected == own) {
            logWarn("'{}': a joint cannot connect a body to itself", own->object->name());
            return;
        }
    }

    const auto* hinge = dynamic_cast<const HingeJoint*>(joint);
    const auto* configurable = dynamic_cast<const ConfigurableJoint*>(joint);
    if (!hinge && !configurable) return;
    r.kind = hinge ? (hinge->useSpring ? JointRecord::Kind::SpringHinge : JointRecord::Kind::Hinge)
                   : JointRecord::Kind::Configurable;

    if (!r.framesKnown) {
        const Transform& ownT = own->object->transform();
        const Pose ownPose = worldPose(*own->object);
        const Vec3 worldAnchor = ownT.transformPoint(joint->anchor);
        const Quat localBasis = hinge ? frameAlongZ(hinge->axis) : frameAlongX(configurable->axis, configurable->secondaryAxis);
        const Pose jointWorld{worldAnchor, ownPose.rotation * localBasis};
        r.ownFrame = ownPose.inverse() * jointWorld;
        Pose connectedWorld = jointWorld;
        if (connected) {
            const Transform& connT = connected->object->transform();
            if (joint->autoConfigureConnectedAnchor) {
                joint->connectedAnchor = connT.inverseTransformPoint(worldAnchor);
            } else {
                connectedWorld.position = connT.transformPoint(joint->connectedAnchor);
            }
            r.connectedFrame = worldPose(*connected->object).inverse() * connectedWorld;
        } else {
            if (!joint->autoConfigureConnectedAnchor) connectedWorld.position = joint->connectedAnchor;
            r.connectedFrame = connectedWorld;
        }
        r.framesKnown = true;
    }

    // Bullet measures frames from each body's centre of mass.
    const btTransform frameOwn = toBt(Pose{r.ownFrame.position - own->centerOfMass, r.ownFrame.rotation});
    const btTransform frameConnected =
        connected ? toBt(Pose{r.connectedFrame.position - connected->centerOfMass, r.connectedFrame.rotation})
                  : toBt(r.connectedFrame);
    btRigidBody& a = connected ? *connected->body : btTypedConstraint::getFixedBody();
    btRigidBody& b = *own->body;

    if (r.kind == JointRecord::Kind::Hinge) {
        auto hingeConstraint = std::make_unique<btHingeConstraint>(a, b, frameConnected, frameOwn, true);
        // The plain frame form is cheaper per step; the offset form only pays
        // off between bodies of very different mass, which these are not.
        hingeConstraint->setUseFrameOffset(false);
        r.constraint = std::move(hingeConstraint);
    } else {
        r.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameConnected, frameOwn, RO_XYZ);
    }
    r.own = own;
    r.connected = connected;
    if (hinge && r.kind == JointRecord::Kind::Hinge) configureHinge(r, *hinge);
    if (hinge && r.kind == JointRecord::Kind::SpringHinge) configureSpringHinge(r, *hinge);
    if (configurable) configureConfigurable(r, *configurable);
    world_->addConstraint(r.constraint.get(), !joint->enableCollision);
    a.activate(true);
    b.activate(true);
}

void WorldImpl::configureHinge(JointRecord& r, const HingeJoint& j) {
    auto& c = static_cast<btHingeConstraint&>(*r.constraint);
    if (j.useLimits()) {
        c.setLimit(radians(j.limits().min), radians(j.limits().max));
    } else {
        c.setLimit(1.0f, -1.0f);  // lower above upper: no limit
    }
    r.servo = j.servo().active();
    if (!r.servo) c.enableMotor(false);
}

void WorldImpl::driveServos(float dt) {
    for (auto& j : joints_) {
        if (!j->servo || !j->constraint || !j->component) continue;
        const auto* hinge = static_cast<const HingeJoint*>(j->component);
        const JointServo& servo = hinge->servo();
        auto& c = static_cast<btHingeConstraint&>(*j->constraint);
        // The motor speed that closes `rate` of the gap per second, within the torque.
        c.enableMotor(true);
        c.setMaxMotorImpulse(servo.maxTorque * dt);
        c.setMotorTarget(radians(servo.targetAngle), 1.0f / servo.rate);
    }
}

void WorldImpl::configureSpringHinge(JointRecord& r, const HingeJoint& j) {
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(*r.constraint);
    for (int axis = 0; axis < 5; ++axis) c.setLimit(axis, 0.0f, 0.0f);
    if (j.useLimits()) {
        c.setLimit(5, radians(j.limits().min), radians(j.limits().max));
    } else {
        c.setLimit(5, 1.0f, -1.0f);
    }
    c.enableSpring(5, true);
    c.setStiffness(5, j.spring().spring, false);
    c.setDamping(5, j.spring().damper, true);
    c.setEquilibriumPoint(5, radians(j.spring().targetPosition));
}

void WorldImpl::configureConfigurable(JointRecord& r, const ConfigurableJoint& j) {
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(*r.constraint);
    const float lim = std::abs(j.linearLimit);
    setMotion(c, 0, j.xMotion, -lim, lim);
    setMotion(c, 1, j.yMotion, -lim, lim);
    setMotion(c, 2, j.zMotion, -lim, lim);
    setMotion(c, 3, j.angularXMotion, radians(j.angularXLimit.min), radians(j.angularXLimit.max));
    setMotion(c, 4, j.angularYMotion, radians(j.angularYLimit.min), radians(j.angularYLimit.max));
    setMotion(c, 5, j.angularZMotion, radians(j.angularZLimit.min), radians(j.angularZLimit.max));
    const JointDrive* drives[3] = {&j.xDrive, &j.yDrive, &j.zDrive};
    for (int axis = 0; axis < 3; ++axis) {
        setDrive(c, axis, *drives[axis]);
        c.setEquilibriumPoint(axis, j.targetPosition()[axis]);
    }
    for (int axis = 3; axis < 6; ++axis) {
        setDrive(c, axis, j.angularDrive);
        c.setEquilibriumPoint(axis, 0.0f);
    }
}

void WorldImpl::jointSettingsChanged(Joint& j) {
    JointRecord* r = j.record_;
    if (!r || !r->constraint) return;
    if (const auto* hinge = dynamic_cast<const HingeJoint*>(&j)) {
        if (r->kind == JointRecord::Kind::Hinge) configureHinge(*r, *hinge);
        if (r->kind == JointRecord::Kind::SpringHinge) configureSpringHinge(*r, *hinge);
    } else if (const auto* configurable = dynamic_cast<const ConfigurableJoint*>(&j)) {
        configureConfigurable(*r, *configurable);
    }
    if (r->own) r->own->body->activate(true);
}

float WorldImpl::hingeAngle(const JointRecord& r) const {
    if (!r.constraint) return 0.0f;
    if (r.kind == JointRecord::Kind::Hinge) return static_cast<btHingeConstraint&>(*r.constraint).getHingeAngle();
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(*r.constraint);
    c.calculateTransforms();
    return c.getAngle(2);
}

float WorldImpl::hingeVelocity(const JointRecord& r) const {
    if (!r.constraint || !r.own) return 0.0f;
    // The hinge axis is the z axis of the joint frame, which turns with the own body.
    const btVector3 localAxis = toBt(glm::mat3_cast(r.ownFrame.rotation)[2]);
    const btVector3 worldAxis = (r.own->body->getWorldTransform().getBasis() * localAxis).normalized();
    btVector3 w = r.own->body->getAngularVelocity();
    if (r.connected) w -= r.connected->body->getAngularVelocity();
    return w.dot(worldAxis);
}

Vec3 WorldImpl::configurablePosition(const JointRecord& r) const {
    if (!r.constraint || r.kind != JointRecord::Kind::Configurable) return Vec3(0.0f);
    auto& c = static_cast<btGeneric6DofSpring2Constraint&>(*r.constraint);
    c.calculateTransforms();
    return Vec3(c.getRelativePivotPosition(0), c.getRelativePivotPosition(1), c.getRelativePivotPosition(2));
}

}  // namespace sl::detail
