/*
 * Passes the public physics calls on to the WorldImpl that each PhysicsWorld owns, settling only
 * small decisions here. Around the fixed steps it swaps poses: simulated ones are restored before
 * stepping, and in-between ones are shown before late update, so stepping does not start from a
 * drawn pose. Layer names are resolved to numbers first, then take the same path as numeric calls.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/WorldImpl.h"

namespace sl {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::WorldImpl>()) {}
// Defaulted here rather than in the header because unique_ptr needs the complete WorldImpl type to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::of(Engine& engine) { return engine.findSystem<PhysicsWorld>(); }

PhysicsWorld& PhysicsWorld::ensure(Engine& engine) {
    if (PhysicsWorld* world = of(engine)) return *world;
    return engine.addSystem(std::make_unique<PhysicsWorld>());
}

void PhysicsWorld::beforeFixedSteps(Engine&) { impl_->restoreSimulatedPoses(); }
void PhysicsWorld::fixedStep(Engine& engine, float dt) { impl_->step(engine, dt); }
void PhysicsWorld::beforeLateUpdate(Engine& engine) {
    if (drawBetweenSteps_) impl_->showDrawnPoses(engine.time().fixedStepFraction);
}
void PhysicsWorld::setDrawBetweenSteps(bool draw) {
    drawBetweenSteps_ = draw;
    // Restores at once, so no Transform keeps an in-between pose until the next frame.
    if (!draw) impl_->restoreSimulatedPoses();
}
bool PhysicsWorld::drawsBetweenSteps() const { return drawBetweenSteps_; }

Vec3 PhysicsWorld::gravity() const { return impl_->gravity(); }
void PhysicsWorld::setGravity(const Vec3& g) { impl_->setGravity(g); }

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    // Asking for the state a pair already has ends here, without calling layersChanged.
    if (impl_->layers().collides(layerA, layerB) == collide) return;
    impl_->layers().set(layerA, layerB, collide);
    impl_->layersChanged();
}

void PhysicsWorld::setLayerCollision(std::string_view layerA, std::string_view layerB, bool collide) {
    // Both names are looked up before either is tested, so two unknown names log two lines.
    const int a = layerFromName(layerA);
    const int b = layerFromName(layerB);
    if (a < 0 || b < 0) return;
    setLayerCollision(a, b, collide);
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const { return impl_->layers().collides(layerA, layerB); }
const LayerCollisionMatrix& PhysicsWorld::layerCollisionMatrix() const {
    return const_cast<detail::WorldImpl&>(*impl_).layers();
}

void PhysicsWorld::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (&a == &b) return;
    impl_->ignorePair(a, b, ignore);
}

bool PhysicsWorld::collisionIgnored(const Collider& a, const Collider& b) const { return impl_->pairIgnored(a, b); }

bool PhysicsWorld::raycast(const RaycastQuery& query, RaycastHit& hit) { return impl_->raycast(query, hit); }

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           const GameObject* ignoreHierarchy, bool includeTriggers) {
    // layerMask keeps its default, 0xffffffbf, so this overload skips layer 6; other masks need
    // the RaycastQuery form.
    RaycastQuery q;
    q.origin = origin;
    q.direction = direction;
    q.maxDistance = maxDistance;
    q.ignoreHierarchy = ignoreHierarchy;
    q.includeTriggers = includeTriggers;
    return impl_->raycast(q, hit);
}

void PhysicsWorld::sync() { impl_->flush(); }
std::uint64_t PhysicsWorld::stepCount() const { return impl_->stepCount(); }
size_t PhysicsWorld::bodyCount() const { return impl_->bodyCount(); }
// Joints switched on since the last step count as soon as they can hold.
size_t PhysicsWorld::jointCount() const {
    // Possible in a const method because unique_ptr does not pass constness on to its target.
    // Reading this count can therefore change the world, while bodyCount applies nothing first.
    impl_->flush();
    return impl_->jointCount();
}
std::uint64_t PhysicsWorld::stateHash() const { return impl_->stateHash(); }

}  // namespace sl
