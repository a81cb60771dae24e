// The Bullet side of PhysicsWorld: the dynamics world, the records of every
// body, collider and joint, the pair filter and the contact tracker. Structural
// changes are queued and applied by flush(): components that leave are taken
// out at once (unless contact callbacks are being delivered), components that
// arrive or change are built at the next step, ray cast or body query. Only engine/physics .cpp files include this.
#pragma once

#include "engine/math/Math.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Records.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace sl {
class Engine;
class HingeJoint;
class ConfigurableJoint;
}  // namespace sl

namespace sl::detail {

class PairFilter;

class WorldImpl {
public:
    WorldImpl();
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    // --- Components entering and leaving --------------------------------------
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void bodySettingsChanged(Rigidbody& rb, bool massChanged);
    // Freezes changed: a wheel freed from its plane gets its cylinder back.
    void bodyConstraintsChanged(Rigidbody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);
    void jointSettingsChanged(Joint& j);

    // The body's record once it is in the simulation, after applying queued
    // changes if that is allowed now; null otherwise.
    BodyRecord* liveBody(const Rigidbody& rb);

    // --- The step ---------------------------------------------------------------
    void flush();
    void step(Engine& engine, float dt);

    // --- Drawing between steps (DrawnPoses.cpp) ----------------------------------
    // Poses every simulated body that moved in the last step at `fraction` of
    // the way from its pose before that step to its pose after it, as this
    // frame draws it; the watches of the chains do not see it.
    void showDrawnPoses(float fraction);
    // Puts the simulated poses back, except where something set the pose
    // since (that move stands, and the next step takes the body there).
    void restoreSimulatedPoses();
    bool locked() const { return locked_; }

    // --- Filtering --------------------------------------------------------------
    bool shouldCollide(const ProxyInfo& a, const ProxyInfo& b) const;
    LayerCollisionMatrix& layers() { return layers_; }
    void layersChanged() { filtersDirty_ = true; markDirty(); }
    void ignorePair(const Collider& a, const Collider& b, bool ignore);
    bool pairIgnored(const Collider& a, const Collider& b) const;

    // --- Queries -----------------------------------------------------------------
    bool raycast(const RaycastQuery& query, RaycastHit& hit);
    std::uint64_t stateHash() const;
    std::uint64_t stepCount() const { return steps_; }
    size_t bodyCount() const { return bodies_.size(); }
    size_t jointCount() const;
    btDiscreteDynamicsWorld& dynamics() { return *world_; }
    Vec3 gravity() const;
    void setGravity(const Vec3& g);

    // Moves a body (and its object) at once, keeping its velocity.
    void moveBody(BodyRecord& r, const Pose& objectPose);
    // Joint pose readings.
    float hingeAngle(const JointRecord& r) const;       // radians
    float hingeVelocity(const JointRecord& r) const;    // radians per second
    Vec3 configurablePosition(const JointRecord& r) const;

private:
    void markDirty();
    std::uint64_t nextId() { return nextId_++; }

    // flush() stages
    void applyRemovals();
    void resolvePlacements();
    void buildBody(BodyRecord& r);
    void applyBodySettings(BodyRecord& r);
    void buildLone(ColliderRecord& r);
    void syncLone(ColliderRecord& r, bool force);
    void buildJoint(JointRecord& r);
    void destroyJointConstraint(JointRecord& r);
    void readdAll();

    void addToWorld(BodyRecord& r);
    void removeFromWorld(BodyRecord& r);
    void addToWorld(ColliderRecord& r);
    void removeFromWorld(ColliderRecord& r);
    void detachCollider(ColliderRecord& c);

    // step() stages
    void pushTransforms();
    void driveServos(float dt);
    void writeBack();
    // Every body, those higher in the object hierarchy first.
    const std::vector<BodyRecord*>& parentsFirst();
    void dispatchContacts();

    void teleport(BodyRecord& r, const Pose& objectPose);
    void restoreSimulatedPose(BodyRecord& r);
    bool drawnPosesShown_ = false;
    void capAngularVelocity(BodyRecord& r) const;
    void markFollowers(const BodyRecord& r);
    void configureHinge(JointRecord& r, const HingeJoint& j);
    void configureSpringHinge(JointRecord& r, const HingeJoint& j);
    void configureConfigurable(JointRecord& r, const ConfigurableJoint& j);

    // Bullet, in the order it must be built (destroyed in reverse).
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<PairFilter> filter_;

    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    std::vector<BodyRecord*> writeOrder_;  // bodies by hierarchy depth
    bool writeOrderDirty_ = true;

    LayerCollisionMatrix layers_;
    std::unordered_set<std::uint64_t> ignoredPairs_;  // key: (smaller id << 32) | larger id
    ContactTracker contacts_;

    std::uint64_t nextId_ = 1;
    std::uint64_t steps_ = 0;
    bool locked_ = false;
    bool dirty_ = false;
    bool filtersDirty_ = false;
    bool flushing_ = false;
};

}  // namespace sl::detail
