/*
 * Stores a body's settings and passes forces, velocities and poses to its Bullet body. Settings
 * live in the members, so they can be changed before the body enters the world; afterwards they
 * are either written straight to the Bullet body or announced through settingsChanged. Motion
 * calls go through live(), which returns null while there is no simulated body: velocities are
 * then kept as pending values, and forces and torques are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>

namespace sl {

using detail::BodyRecord;
using detail::toBt;
using detail::toVec3;

namespace {
// Multiplies component by component, so a factor of 0 removes that axis and 1 keeps it.
btVector3 masked(const Vec3& v, const btVector3& factor) { return toBt(v) * factor; }
}  // namespace

PhysicsWorld* Rigidbody::world() const { return PhysicsWorld::of(engine()); }

// Callers use the result's body pointer without testing it, so a non-null record from liveBody
// must have its Bullet body built.
BodyRecord* Rigidbody::live() const {
    if (!record_) return nullptr;
    PhysicsWorld* w = world();
    return w ? w->impl().liveBody(*this) : nullptr;
}

void Rigidbody::settingsChanged(bool massChanged) {
    // Before the body has a record the members alone hold the setting, and there is nothing in the
    // world to update.
    if (!record_) return;
    if (PhysicsWorld* w = world()) w->impl().bodySettingsChanged(*this, massChanged);
}

void Rigidbody::onEnable() {
    PhysicsWorld* w = world();
    if (!w) {
        logWarn("'{}' has a Rigidbody but the engine has no physics world (add one with PhysicsWorld::ensure)",
                gameObject().name());
        return;
    }
    w->impl().addBody(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* w = world()) w->impl().removeBody(*this);
}

// --- Settings ----------------------------------------------------------------------------

void Rigidbody::setMass(float kg) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(kg > 0.0f)) {
        logWarn("'{}': a body's mass must be positive (got {}); kept {}", gameObject().name(), kg, mass_);
        return;
    }
    mass_ = kg;
    settingsChanged(true);
}

void Rigidbody::setDrag(float perSecond) {
    drag_ = std::max(0.0f, perSecond);
    // setDamping takes both values together, so the angular one is passed again unchanged. Bullet
    // gets at most 1 while drag_ keeps the full number: a drag of 2.5 is stored as 2.5 and applied
    // as 1.
    if (record_ && record_->body) record_->body->setDamping(std::min(drag_, 1.0f), std::min(angularDrag_, 1.0f));
}

void Rigidbody::setAngularDrag(float perSecond) {
    angularDrag_ = std::max(0.0f, perSecond);
    if (record_ && record_->body) record_->body->setDamping(std::min(drag_, 1.0f), std::min(angularDrag_, 1.0f));
}

void Rigidbody::setUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    settingsChanged(false);
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    settingsChanged(false);
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    if (constraints_ == constraints) return;
    constraints_ = constraints;
    // Applied straight away (no rebuild): wheels are locked and unlocked every step.
    if (record_ && record_->body) {
        using RC = RigidbodyConstraints;
        btRigidBody& b = *record_->body;
        b.setLinearFactor(btVector3(hasAny(constraints, RC::FreezePositionX) ? 0.0f : 1.0f,
                                    hasAny(constraints, RC::FreezePositionY) ? 0.0f : 1.0f,
                                    hasAny(constraints, RC::FreezePositionZ) ? 0.0f : 1.0f));
        b.setAngularFactor(btVector3(hasAny(constraints, RC::FreezeRotationX) ? 0.0f : 1.0f,
                                     hasAny(constraints, RC::FreezeRotationY) ? 0.0f : 1.0f,
                                     hasAny(constraints, RC::FreezeRotationZ) ? 0.0f : 1.0f));
        // The factors limit later changes but leave the present velocity alone, so it is masked
        // here, after they are set. Freezing X on a body moving at (3, 2, 0) leaves (0, 2, 0).
        b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
        b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
        b.activate(true);
    }
    if (record_) {
        if (PhysicsWorld* w = world()) w->impl().bodyConstraintsChanged(*this);
    }
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
    // Read by setAngularVelocity on each call. A negative value becomes 0, and with a cap of 0
    // that method sets no spin at all.
    maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
}

void Rigidbody::setNeverSleep(bool never) {
    if (neverSleep_ == never) return;
    neverSleep_ = never;
    settingsChanged(false);
}

void Rigidbody::setContinuousCollision(bool on) {
    if (continuous_ == on) return;
    continuous_ = on;
    settingsChanged(false);
}

Vec3 Rigidbody::centerOfMass() const {
    if (BodyRecord* r = live()) return r->centerOfMass;
    return centerOfMass_.value_or(Vec3(0.0f));
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
    centerOfMass_ = local;
    // Bullet places a body's origin at its centre of mass, so moving the centre shifts the
    // colliders relative to it. The flag is set before settingsChanged so that the world finds it
    // when told.
    if (record_) record_->shapeDirty = true;
    settingsChanged(true);
}

void Rigidbody::resetCenterOfMass() {
    centerOfMass_.reset();
    if (record_) record_->shapeDirty = true;
    settingsChanged(true);
}

Vec3 Rigidbody::inertiaTensor() const {
    if (inertia_) return *inertia_;
    // The record keeps the inertia for one kilogram, so it is scaled by the present mass: 0.4 with
    // a mass of 10 gives 4. An explicitly set tensor is returned as it is, without scaling.
    if (BodyRecord* r = live()) return r->unitInertia * mass_;
    return Vec3(0.0f);
}

void Rigidbody::setInertiaTensor(const Vec3& diagonal) {
    // Each moment is raised to at least 1e-6, so zero or negative input is not stored.
    inertia_ = glm::max(diagonal, Vec3(1e-6f));
    settingsChanged(true);
}

void Rigidbody::resetInertiaTensor() {
    inertia_.reset();
    settingsChanged(true);
}

// --- Motion ------------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const {
    if (BodyRecord* r = live()) return toVec3(r->body->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    if (kinematic_) return;  // a kinematic body moves only with its Transform
    if (BodyRecord* r = live()) {
        // setLinearVelocity does not apply the linear factor itself, so frozen axes have to be
        // masked here.
        r->body->setLinearVelocity(masked(v, r->body->getLinearFactor()));
        r->body->activate(true);
    } else {
        pendingVelocity_ = v;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (BodyRecord* r = live()) return toVec3(r->body->getAngularVelocity());
    return pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (kinematic_) return;
    Vec3 capped = w;
    const float speed = glm::length(w);
    // Scales the whole vector, which keeps the axis of the spin. With the cap at 50, a request of
    // length 200 is multiplied by 0.25.
    if (speed > maxAngularVelocity_ && speed > 0.0f) capped *= maxAngularVelocity_ / speed;
    if (BodyRecord* r = live()) {
        r->body->setAngularVelocity(masked(capped, r->body->getAngularFactor()));
        r->body->activate(true);
    } else {
        // The pending value is capped but not masked, since the factors belong to a Bullet body
        // that is not there yet.
        pendingAngularVelocity_ = capped;
    }
}

Vec3 Rigidbody::pointVelocity(const Vec3& worldPoint) const {
    BodyRecord* r = live();
    if (!r) return Vec3(0.0f);
    // Bullet expects the offset from the centre of mass in world axes and adds spin cross offset
    // to the linear velocity. Moving at (1, 0, 0) and spinning at (0, 0, 2), a point at offset (0,
    // 1, 0) has velocity (-1, 0, 0).
    return toVec3(r->body->getVelocityInLocalPoint(toBt(worldPoint) - r->body->getCenterOfMassPosition()));
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (BodyRecord* r = live()) return toVec3(r->body->getCenterOfMassPosition());
    // Without a simulated body the colliders' centre is not known here, so an unset centre falls
    // back to the object's origin.
    return transform().transformPoint(centerOfMass_.value_or(Vec3(0.0f)));
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    BodyRecord* r = live();
    if (!r || kinematic_) return;
    btRigidBody& b = *r->body;
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(toBt(force)); break;
        case ForceMode::Impulse: b.applyCentralImpulse(toBt(force)); break;
        // Multiplying by the mass cancels Bullet's division by it: 3 m/s^2 on 200 kg is applied as
        // 600 N.
        case ForceMode::Acceleration: b.applyCentralForce(toBt(force * mass_)); break;
        case ForceMode::VelocityChange: b.applyCentralImpulse(toBt(force * mass_)); break;
    }
    // Wakes the body, as a sleeping one would not respond to the force.
    b.activate(true);
}

void Rigidbody::addRelativeForce(const Vec3& localForce, ForceMode mode) {
    // Only the rotation is applied, so the object's position and scale do not alter the force.
    addForce(transform().rotation() * localForce, mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    BodyRecord* r = live();
    if (!r || kinematic_) return;
    btRigidBody& b = *r->body;
    // The lever arm runs from the centre of mass in world axes, and Bullet adds arm cross force as
    // torque. A force of (0, 10, 0) at arm (2, 0, 0) turns the body with 20 about Z.
    const btVector3 arm = toBt(worldPoint) - b.getCenterOfMassPosition();
    const float scale = (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) ? mass_ : 1.0f;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        b.applyForce(toBt(force * scale), arm);
    } else {
        b.applyImpulse(toBt(force * scale), arm);
    }
    b.activate(true);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    BodyRecord* r = live();
    if (!r || kinematic_) return;
    btRigidBody& b = *r->body;
    switch (mode) {
        case ForceMode::Force: b.applyTorque(toBt(torque)); break;
        case ForceMode::Impulse: b.applyTorqueImpulse(toBt(torque)); break;
        case ForceMode::Acceleration:
            // Changes the spin directly, so the inertia plays no part. 4 rad/s^2 over a 0.02 s
            // step adds 0.08 rad/s. The angular factor is applied by hand because
            // setAngularVelocity does not use it, and maxAngularVelocity_ is not checked on this
            // path.
            b.setAngularVelocity(b.getAngularVelocity() + toBt(torque * time().fixedDeltaTime) * b.getAngularFactor());
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + toBt(torque) * b.getAngularFactor());
            break;
    }
    b.activate(true);
}

void Rigidbody::addRelativeTorque(const Vec3& localTorque, ForceMode mode) {
    addTorque(transform().rotation() * localTorque, mode);
}

void Rigidbody::moveTo(const Vec3& position, const Quat& rotation) {
    if (BodyRecord* r = live()) {
        PhysicsWorld* w = world();
        // The world pointer needs no test, since live() returns a record only when there is a
        // world. The rotation is normalised because a pose needs a unit quaternion.
        w->impl().moveBody(*r, detail::Pose{position, glm::normalize(rotation)});
    } else {
        transform().setPositionAndRotation(position, rotation);
    }
}

bool Rigidbody::isSleeping() const {
    BodyRecord* r = live();
    // A body that is not in the simulation counts as awake.
    return r && !r->body->isActive();
}

void Rigidbody::wakeUp() {
    if (BodyRecord* r = live()) r->body->activate(true);
}

}  // namespace sl
