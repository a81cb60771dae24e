/*
 * Sorts what was hit by its tag, then frees its rigid body or swaps its materials; other tags are
 * left alone. Delayed wakes pair one queue entry with one timed call, so the two must stay equal
 * in number and order.
 */
#include "game/riding/SendCollisionToParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/levels/Tags.h"

namespace {

void wake(sl::GameObject& prop) {
    if (auto* body = prop.getComponent<sl::Rigidbody>()) {
        body->setKinematic(false);
    } else {
        sl::logWarn("SendCollisionToParent: prop '{}' ({}) has no rigid body to wake", prop.name(), prop.tag());
    }
}

}  // namespace

SendCollisionToParent::SendCollisionToParent() {
    // This name must match the string that onCollisionEnter passes to invoke.
    registerOperation("soundcall", [this] { soundcall(); });
}

void SendCollisionToParent::onCollisionEnter(const sl::Collision& collision) {
    if (!collision.gameObject) return;
    sl::GameObject& other = *collision.gameObject;
    const std::string& tag = other.tag();
    if (tag == tags::kRigidOn) wake(other);
    if (tag == tags::kRigidOnLater) {
        invoke("soundcall", kDelayedWakeSeconds);
        sound.emplace_back(other);
    }
    if (tag == tags::kTransparent) {
        auto* renderer = other.getComponent<sl::MeshRenderer>();
        if (!renderer) {
            sl::logWarn("SendCollisionToParent: transparent prop '{}' has no mesh renderer", other.name());
            return;
        }
        // A local copy, so edits reach the renderer only through setMaterials; slots past the
        // second keep their materials.
        std::vector<std::shared_ptr<sl::Material>> materials = renderer->materials();
        if (materials.size() < 2) {
            sl::logWarn("SendCollisionToParent: transparent prop '{}' has {} material slots, needs 2", other.name(),
                        materials.size());
            materials.resize(2);
        }
        materials[0] = change;
        materials[1] = change;
        renderer->setMaterials(std::move(materials));
    }
}

void SendCollisionToParent::soundcall() {
    if (sound.empty()) return;
    sl::WeakRef<sl::GameObject> prop = sound.front();
    // Popped before the check for a destroyed prop, so that prop still uses up its own call and
    // later ones keep their timing.
    sound.pop_front();
    if (sl::GameObject* object = prop.get()) wake(*object);
}
