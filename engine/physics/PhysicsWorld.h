// The physics system: one simulated world per Engine, stepped once per fixed
// step after every behaviour's fixedUpdate. A step, in order:
//   1 apply queued changes (bodies, colliders, joints entering or leaving),
//   2 push kinematic bodies and moved Transforms into the simulation,
//   3 advance the simulation by exactly the fixed step,
//   4 write dynamic bodies back to their Transforms,
//   5 turn touching pairs into trigger enter / trigger exit / collision enter
//     events, at most one of each per pair per step, and deliver them to the
//     behaviours of both objects and of the objects owning their bodies.
// Changes made from a contact callback are queued and applied after step 5.
// From lateUpdate until the next frame's steps, simulated bodies show the pose
// this frame draws, between their last two steps (see DrawnPoses.cpp).
// The simulation is single-threaded with a fixed step, so the same inputs give
// the same run, bit for bit.
//
// The layer collision table and the per-pair ignores belong to the world, so
// they outlive scene loads.
#pragma once

#include "engine/core/System.h"
#include "engine/math/Math.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

namespace sl {

class Collider;
class Engine;
class GameObject;

namespace detail {
class WorldImpl;
}  // namespace detail

// Layers a ray cast sees unless told otherwise: all but "NoRaycast".
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 6);

struct RaycastQuery {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, -1.0f, 0.0f};  // any length but zero
    float maxDistance = std::numeric_limits<float>::infinity();
    // Colliders on this object or below it are not hit (a probe ignoring its own bike).
    const GameObject* ignoreHierarchy = nullptr;
    bool includeTriggers = false;
    std::uint32_t layerMask = kDefaultRaycastLayers;
};

class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The engine's physics world, or nullptr.
    static PhysicsWorld* of(Engine& engine);
    // The engine's physics world, added first if there is none.
    static PhysicsWorld& ensure(Engine& engine);

    void beforeFixedSteps(Engine& engine) override;
    void fixedStep(Engine& engine, float dt) override;
    // Draws each simulated body between its last two steps (DrawnPoses.cpp).
    void beforeLateUpdate(Engine& engine) override;
    // On by default. Off, every Transform shows the last step's pose from the
    // step on: for checks of the simulation itself.
    void setDrawBetweenSteps(bool draw);
    bool drawsBetweenSteps() const;

    Vec3 gravity() const;
    void setGravity(const Vec3& metresPerSecondSquared);

    // --- What touches what ------------------------------------------------------
    void setLayerCollision(int layerA, int layerB, bool collide);
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true) { setLayerCollision(layerA, layerB, !ignore); }
    // By name; unknown names log and change nothing.
    void setLayerCollision(std::string_view layerA, std::string_view layerB, bool collide);
    void ignoreLayerCollision(std::string_view layerA, std::string_view layerB, bool ignore = true) {
        setLayerCollision(layerA, layerB, !ignore);
    }
    bool layersCollide(int layerA, int layerB) const;
    const LayerCollisionMatrix& layerCollisionMatrix() const;

    // Stops (or restarts) contacts between two particular colliders. Colliders
    // that share one body are simulated as one shape, so the ignore then holds
    // between those bodies as a whole.
    void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool collisionIgnored(const Collider& a, const Collider& b) const;

    // --- Ray casts -------------------------------------------------------------------
    // The nearest collider along the ray within maxDistance. A ray that starts
    // inside a solid shape does not hit that shape. False (hit cleared) on a miss
    // or a degenerate ray.
    bool raycast(const RaycastQuery& query, RaycastHit& hit);
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 const GameObject* ignoreHierarchy = nullptr, bool includeTriggers = false);

    // --- Inspection ------------------------------------------------------------------
    // Applies queued changes now (they are otherwise applied at the next step).
    void sync();
    std::uint64_t stepCount() const;
    size_t bodyCount() const;
    size_t jointCount() const;
    // A hash of every body's pose and velocity, bit for bit: equal hashes after
    // equal runs show the simulation replays exactly.
    std::uint64_t stateHash() const;

    detail::WorldImpl& impl() { return *impl_; }
    const detail::WorldImpl& impl() const { return *impl_; }

private:
    std::unique_ptr<detail::WorldImpl> impl_;
    bool drawBetweenSteps_ = true;
};

}  // namespace sl
