// A simulated body. Its object's Transform follows the simulation (dynamic) or
// drives it (kinematic); moving the Transform of a dynamic body from code
// teleports the body and keeps its velocity. Colliders on its object and on
// descendants without a body of their own give it its shape.
//
// Units: kilograms, metres, seconds; velocities in metres per second and
// radians per second; torques about world axes. Settings can be changed at any
// time; changes made inside a contact callback take effect when the callbacks
// of that step are over.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

#include <cstdint>
#include <optional>

namespace sl {

class PhysicsWorld;
namespace detail {
class WorldImpl;
struct BodyRecord;
}  // namespace detail

class Rigidbody : public Behaviour {
public:
    Rigidbody() = default;
    explicit Rigidbody(float massKg) : mass_(massKg) {}

    float mass() const { return mass_; }
    void setMass(float kg);

    // Fraction of velocity lost per second (0 = none, 1 = all).
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);

    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);

    // A kinematic body is moved only by its Transform and pushes dynamic bodies
    // without being pushed; forces and velocity changes are ignored.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints constraints);

    // Cap on the angular speed, radians per second (50 unless set).
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);

    // A body that never sleeps keeps simulating when it comes to rest (the
    // player's bike must: it is driven by torques a sleeping body ignores).
    bool neverSleep() const { return neverSleep_; }
    void setNeverSleep(bool never);

    // Sweep fast movement so thin scenery is not passed through (wheels).
    bool continuousCollision() const { return continuous_; }
    void setContinuousCollision(bool on);

    // Centre of mass in the object's local space; by default the volume-
    // weighted centre of the colliders.
    Vec3 centerOfMass() const;
    void setCenterOfMass(const Vec3& local);
    void resetCenterOfMass();
    // Principal moments of inertia (kg m^2) about the local axes through the
    // centre of mass; by default computed from the colliders.
    Vec3 inertiaTensor() const;
    void setInertiaTensor(const Vec3& diagonal);
    void resetInertiaTensor();

    // --- Motion ------------------------------------------------------------------
    Vec3 velocity() const;
    void setVelocity(const Vec3& metresPerSecond);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& radiansPerSecond);
    // Velocity of a world point moving with the body.
    Vec3 pointVelocity(const Vec3& worldPoint) const;
    Vec3 worldCenterOfMass() const;

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);

    // Teleports the body (and its object) to a world pose, keeping velocity.
    void moveTo(const Vec3& position, const Quat& rotation);

    bool isSleeping() const;
    void wakeUp();

    // Given by the world when the body first enters it (0 before).
    std::uint64_t id() const { return id_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class detail::WorldImpl;
    PhysicsWorld* world() const;
    // The live simulation body, built first if the world can do so now.
    detail::BodyRecord* live() const;
    void settingsChanged(bool massChanged);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool neverSleep_ = false;
    bool continuous_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 50.0f;
    std::optional<Vec3> centerOfMass_;
    std::optional<Vec3> inertia_;
    // Velocities asked for before the body entered the world.
    Vec3 pendingVelocity_{0.0f};
    Vec3 pendingAngularVelocity_{0.0f};

    std::uint64_t id_ = 0;
    detail::BodyRecord* record_ = nullptr;  // owned by the world
};

}  // namespace sl
