// The base of every collider. A collider belongs to the nearest Rigidbody on
// its object or an ancestor (its attached body) and moves with it; without one
// it is static scenery. Several solid colliders under one body form one
// compound body. A trigger never pushes anything: it reports overlaps through
// onTriggerEnter/onTriggerExit instead. Disabling the component takes the
// collider out of the world; its tag and layer are its object's (for what a
// body's solid colliders touch, the layer of the body's object counts; ray
// casts look at each collider's own layer).
//
// Geometry is read when the collider enters the world (scale included); after
// changing sizes at run time call shapeChanged().
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/ColliderShape.h"

#include <cstdint>

namespace sl {

class PhysicsWorld;
class Rigidbody;
namespace detail {
class WorldImpl;
struct ColliderRecord;
}  // namespace detail

class Collider : public Behaviour {
public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);

    // Local offset of the shape from the object's origin.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

    // Surface properties; touching pairs multiply their frictions.
    float friction = 0.6f;
    float restitution = 0.0f;  // 0 = no bounce, 1 = fully elastic

    // The body this collider moves with, or nullptr for static scenery.
    Rigidbody* attachedRigidbody() const;

    // The shape in local space, before scale.
    ColliderShape shape() const;
    // Re-reads the geometry (after a size, centre or scale change).
    void shapeChanged();

    // Given by the world when the collider first enters it (0 before), and kept
    // for the collider's life: contacts are ordered by it so runs replay
    // identically.
    std::uint64_t id() const { return id_; }

    void onEnable() override;
    void onDisable() override;

protected:
    Collider() = default;
    // The kind-specific part of shape(); the centre is filled in by shape().
    virtual ColliderShape describe() const = 0;

private:
    friend class detail::WorldImpl;
    PhysicsWorld* world() const;

    bool isTrigger_ = false;
    Vec3 center_{0.0f};
    std::uint64_t id_ = 0;
    detail::ColliderRecord* record_ = nullptr;  // owned by the world
};

}  // namespace sl
