// Delivering contact events to behaviours. Each side of a pair is told about
// the other: the behaviours on the collider's own object, and those on the
// object that owns its body when that is another object. A behaviour that
// disables a collider or a body while being told has its change applied after
// the step's callbacks; pairs whose collider has left are skipped.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

#include <vector>

namespace sl::detail {

namespace {

enum class Event { TriggerEnter, TriggerExit, CollisionEnter };

bool alive(const ColliderRecord* c) { return c && c->component && c->component->isActiveAndEnabled(); }

GameObject* bodyObject(const ColliderRecord& c) {
    if (!c.body || !c.body->component) return nullptr;
    return c.body->object != c.object ? c.body->object : nullptr;
}

Vec3 velocityAt(const ColliderRecord& c, const Vec3& point) {
    if (!c.body || !c.body->body || !c.body->component) return Vec3(0.0f);
    const BodyRecord& r = *c.body;
    const btVector3 arm = toBt(point) - r.body->getCenterOfMassPosition();
    return toVec3(r.linearBefore + r.angularBefore.cross(arm));
}

template <class Call>
void tell(GameObject& object, const Call& call) {
    // The component list may change while behaviours are told: walk handles.
    std::vector<WeakRef<Behaviour>> receivers;
    receivers.reserve(object.components().size());
    for (const auto& c : object.components()) receivers.emplace_back(c.get());
    for (const WeakRef<Behaviour>& ref : receivers) {
        Behaviour* b = ref.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        try {
            call(*b);
        } catch (const std::exception& e) {
            logError("'{}' failed in a contact callback: {}", object.name(), e.what());
        }
    }
}

// Tells one side (`self`) about the other.
void tellSide(Event event, const TouchingPair& pair, bool selfIsA) {
    ColliderRecord* self = selfIsA ? pair.a : pair.b;
    ColliderRecord* other = selfIsA ? pair.b : pair.a;
    if (!alive(self) || !alive(other)) return;
    GameObject* objects[2] = {self->object, bodyObject(*self)};
    Collision collision;
    if (event == Event::CollisionEnter) {
        collision.collider = other->component;
        collision.gameObject = other->object;
        collision.rigidbody = other->body ? other->body->component : nullptr;
        collision.thisCollider = self->component;
        collision.point = pair.point;
        collision.normal = selfIsA ? pair.normalTowardsA : -pair.normalTowardsA;
        collision.relativeVelocity = velocityAt(*self, pair.point) - velocityAt(*other, pair.point);
    }
    for (GameObject* object : objects) {
        if (!object || !alive(self) || !alive(other)) continue;
        tell(*object, [&](Behaviour& b) {
            if (!alive(other)) return;
            switch (event) {
                case Event::TriggerEnter: b.onTriggerEnter(*other->component); break;
                case Event::TriggerExit: b.onTriggerExit(*other->component); break;
                case Event::CollisionEnter: b.onCollisionEnter(collision); break;
            }
        });
    }
}

}  // namespace

void WorldImpl::dispatchContacts() {
    // Copies: a callback may make the tracker forget pairs.
    const std::vector<TouchingPair> ended = contacts_.ended();
    const std::vector<TouchingPair> began = contacts_.began();
    for (const TouchingPair& pair : ended) {
        if (!pair.trigger) continue;
        tellSide(Event::TriggerExit, pair, true);
        tellSide(Event::TriggerExit, pair, false);
    }
    for (const TouchingPair& pair : began) {
        const Event event = pair.trigger ? Event::TriggerEnter : Event::CollisionEnter;
        tellSide(event, pair, true);
        tellSide(event, pair, false);
    }
}

}  // namespace sl::detail
