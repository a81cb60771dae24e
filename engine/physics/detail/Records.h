// The world's bookkeeping for each component: which Bullet objects it owns and
// how they were last synchronised with the Transforms. The world owns every
// record; components hold a plain pointer to theirs, cleared when they leave.
// Only engine/physics .cpp files include this.
#pragma once

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PoseWatch.h"
#include "engine/physics/detail/ShapeStore.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace sl {
class Collider;
class GameObject;
class Joint;
class Rigidbody;
}  // namespace sl

namespace sl::detail {

struct BodyRecord;
struct ColliderRecord;

enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

// What the user pointer of every Bullet collision object points at: enough to
// filter pairs and to name the collider behind a contact.
struct ProxyInfo {
    std::uint64_t id = 0;
    Motion motion = Motion::Static;
    bool trigger = false;   // a lone trigger volume
    bool compound = false;  // contacts name a child by index
    bool removed = false;   // leaving the world: touches nothing
    int layer = 0;
    const BodyRecord* body = nullptr;        // the body it moves with, if any
    std::vector<ColliderRecord*> colliders;  // by compound child index; one entry otherwise

    ColliderRecord* colliderAt(int childIndex) const {
        if (!compound) return colliders.empty() ? nullptr : colliders.front();
        if (childIndex < 0 || childIndex >= static_cast<int>(colliders.size())) return nullptr;
        return colliders[static_cast<size_t>(childIndex)];
    }
};

struct BodyRecord {
    ProxyInfo proxy;
    Rigidbody* component = nullptr;  // null once removed
    GameObject* object = nullptr;
    ShapeStore shape;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> solids;  // the colliders in the shape, in child order
    Vec3 centerOfMass{0.0f};              // in the object's unscaled local frame
    Vec3 unitInertia{0.0f};  // principal moments per kilogram, from the shape
    bool inWorld = false;
    bool shapeDirty = true;
    bool settingsDirty = true;
    bool removePending = false;
    bool wasKinematic = false;
    bool roundWheels = false;  // its round-in-plane cylinders were built as balls
    PoseWatch watch;
    // Velocities as the step began: a contact's relative velocity is the
    // approach speed, not what is left after the solver stopped it.
    btVector3 linearBefore{0, 0, 0};
    btVector3 angularBefore{0, 0, 0};
    int depth = 0;  // in the object hierarchy: parents are written back first
    // Drawing between steps (DrawnPoses.cpp): the object's world pose before
    // and after the last step that moved it, valid while drawnStep is the
    // world's step count; and, while the object shows its drawn pose, the
    // simulated local pose to put back and the version it was left at.
    Pose stepFrom;
    Pose stepTo;
    std::uint64_t drawnStep = 0;
    bool showsDrawnPose = false;
    Vec3 simulatedLocalPosition{0.0f};
    Quat simulatedLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t drawnVersion = 0;
};

struct ColliderRecord {
    ProxyInfo proxy;  // used when the collider is a lone object
    Collider* component = nullptr;
    GameObject* object = nullptr;
    BodyRecord* body = nullptr;  // solid: part of its shape; trigger: followed
    bool placementDirty = true;
    bool removePending = false;
    // A lone collider (static scenery or any trigger) is its own Bullet object.
    std::unique_ptr<btCollisionObject> lone;
    ShapeStore shape;
    bool inWorld = false;
    PoseWatch watch;
};

struct JointRecord {
    enum class Kind { Hinge, SpringHinge, Configurable };
    Joint* component = nullptr;
    Kind kind = Kind::Hinge;
    BodyRecord* own = nullptr;
    BodyRecord* connected = nullptr;  // null: held to the world
    std::unique_ptr<btTypedConstraint> constraint;
    bool removePending = false;
    bool servo = false;  // a hinge held towards a target by its motor
    // Joint frames in each object's unscaled local frame, fixed the first time
    // the joint enters the world so a re-created joint keeps its rest pose.
    bool framesKnown = false;
    Pose ownFrame;
    Pose connectedFrame;  // in world space when there is no connected body
};

}  // namespace sl::detail
