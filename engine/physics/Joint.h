// The base of the joints. A joint sits on an object with a Rigidbody and ties
// it to `connectedBody` (or to the world when that is empty). The anchor and
// axes are read in the object's local space when the joint enters the world;
// with autoConfigureConnectedAnchor the connected body's anchor is the point
// that coincides with the anchor at that moment. Disabling or destroying the
// component releases both bodies at once (inside a contact callback: when the
// callbacks of that step are over) and wakes them.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "engine/math/Math.h"

namespace sl {

class PhysicsWorld;
class Rigidbody;
namespace detail {
class WorldImpl;
struct JointRecord;
}  // namespace detail

class Joint : public Behaviour {
public:
    WeakRef<Rigidbody> connectedBody;
    Vec3 anchor{0.0f};                       // local to this object
    Vec3 connectedAnchor{0.0f};              // local to the connected body's object
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;            // whether the two bodies may still touch

    // This object's body, or nullptr.
    Rigidbody* body() const;
    // True while the joint holds its bodies in the simulation.
    bool isHolding() const;

    void onEnable() override;
    void onDisable() override;

protected:
    Joint() = default;
    PhysicsWorld* world() const;
    detail::JointRecord* record() const { return record_; }
    // Pushes live settings (limits, springs, targets) to the simulation.
    void settingsChanged();

private:
    friend class detail::WorldImpl;
    detail::JointRecord* record_ = nullptr;  // owned by the world
};

}  // namespace sl
