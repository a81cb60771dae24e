#include "game/content/SpinDamping.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/state/SharedFields.h"

#include <cmath>

namespace {

constexpr float kTouch = 0.12f;  // metres: a tyre this close above the surface touches it

}  // namespace

bool SpinDamping::touchingDown() const {
    sl::PhysicsWorld* world = sl::PhysicsWorld::of(engine());
    if (!world) return false;
    for (const auto& w : wheels) {
        sl::Rigidbody* wheel = w.get();
        if (!wheel) continue;
        sl::RaycastQuery ray;
        ray.origin = wheel->gameObject().transform().position();
        ray.maxDistance = wheelRadius + kTouch;
        ray.ignoreHierarchy = &gameObject();
        sl::RaycastHit hit;
        if (world->raycast(ray, hit)) return true;
    }
    return false;
}

float SpinDamping::pitchInertia() const {
    float mass = 0.0f;
    sl::Vec3 centre(0.0f);
    for (const auto& p : parts) {
        if (sl::Rigidbody* body = p.get(); body && body->enabled()) {
            mass += body->mass();
            centre += body->mass() * body->worldCenterOfMass();
        }
    }
    if (mass <= 0.0f) return 0.0f;
    centre /= mass;
    float inertia = 0.0f;
    for (const auto& p : parts) {
        if (sl::Rigidbody* body = p.get(); body && body->enabled()) {
            const sl::Vec3 d = body->worldCenterOfMass() - centre;
            inertia += body->inertiaTensor().z + body->mass() * (d.x * d.x + d.y * d.y);
        }
    }
    return inertia;
}

void SpinDamping::fixedUpdate() {
    sl::Rigidbody* body = frame.get();
    if (!body) return;
    if (BikeControllerStatics::crashed || !BikeControllerStatics::isControllable) {
        if (BikeControllerStatics::crashed && !dragged_) {
            dragged_ = true;
            for (const auto& p : parts) {
                if (sl::Rigidbody* part = p.get()) part->setDrag(kCrashDrag);
            }
        }
        return;
    }
    const float spin = body->angularVelocity().z;
    const bool touching = touchingDown();
    // Riding, the bike pitches freely; a wheel on the ground under a bike turning
    // faster than any ride over the course turns it stops the turn.
    if (touching && std::abs(spin) <= kLandingSpin) return;
    const float settle = touching ? kLandingSettle : kAirSettle;
    // A torque over this step that takes spin/settle per second off the whole bike's turn.
    body->addTorque(sl::Vec3(0.0f, 0.0f, -pitchInertia() * spin / settle));
}
