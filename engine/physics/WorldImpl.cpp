// Building, changing and stepping the Bullet world. See detail/WorldImpl.h.
//
// Why the step is shaped as it is:
// - Bodies, colliders and joints enter and leave only in flush(), never while
//   contact callbacks run: a callback that disables a collider or destroys a
//   joint only marks the record, and the marks are applied after the callbacks.
// - Bullet is stepped exactly once per fixed step, with an explicit fixed step,
//   so the same inputs replay the same run.
// - Pair filtering (layers, ignores, triggers) lives in one overlap filter. When
//   the rules change, every object is taken out and put back in its old order,
//   so pairs that were filtered out while their boxes overlapped appear at once.
#include "engine/physics/detail/WorldImpl.h"

#include "engine/physics/detail/WheelContacts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>

namespace sl::detail {

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const WorldImpl& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const ProxyInfo*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        const auto* b = static_cast<const ProxyInfo*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (!a || !b) return false;
        return world_.shouldCollide(*a, *b);
    }

private:
    const WorldImpl& world_;
};

// The dynamics world with one step added between finding contacts and solving
// them: wheel contacts are put back under their axles (see WheelContacts.cpp).
class RidingDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        keepWheelContactsUnderAxles(*static_cast<btCollisionDispatcher*>(getDispatcher()));
    }
};

namespace {
// Bullet calls this for contacts with a triangle mesh that has edge
// information; it bends normals from shared internal edges back to the face
// normal. Which side is the mesh is tried both ways.
bool smoothMeshContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                       const btCollisionObjectWrapper* w1, int part1, int index1) {
    btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
    return true;
}

std::uint64_t pairKey(std::uint64_t a, std::uint64_t b) {
    if (a > b) std::swap(a, b);
    return (a << 32) | (b & 0xffffffffu);
}

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms
// (4.4 MB, all of it written when the world is made). A ride touches a few
// dozen pairs at once; past the pools Bullet allocates from the heap.
btDefaultCollisionConstructionInfo smallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

int depthOf(const GameObject& o) {
    int depth = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++depth;
    return depth;
}
}  // namespace

WorldImpl::WorldImpl()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(smallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<RidingDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      filter_(std::make_unique<PairFilter>(*this)) {
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Bullet's one hook for contact adjustment is a process-wide function
    // pointer; every world sets the same stateless function.
    gContactAddedCallback = smoothMeshContact;
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static scenery is updated by hand when it moves; moving bodies are active.
    world_->setForceUpdateAllAabbs(false);
    // Six passes hold the bike (its seated rider is carried, not solved) and a
    // falling rag-doll as well as Bullet's ten do, for less.
    world_->getSolverInfo().m_numIterations = 6;
    // Moving boxes are stretched ahead of their motion, so a body riding along
    // is re-filed in the broad phase less often.
    broadphase_->m_prediction = 4.0f;
}

WorldImpl::~WorldImpl() {
    for (auto& j : joints_) {
        destroyJointConstraint(*j);
        if (j->component) j->component->record_ = nullptr;
    }
    for (auto& c : colliders_) {
        if (c->inWorld) removeFromWorld(*c);
        if (c->component) c->component->record_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) removeFromWorld(*b);
        if (b->component) b->component->record_ = nullptr;
    }
    joints_.clear();
    colliders_.clear();
    bodies_.clear();
}

// New and changed components are built at the next flush (the next step, ray
// cast or body query), so settings made just after addComponent count.
// Leaving is applied at once, so a destroyed joint lets go in the same frame.
void WorldImpl::markDirty() { dirty_ = true; }

// --- Components entering and leaving -------------------------------------------------

void WorldImpl::addBody(Rigidbody& rb) {
    if (rb.record_) return;
    if (rb.id_ == 0) rb.id_ = nextId();
    auto record = std::make_unique<BodyRecord>();
    record->component = &rb;
    record->object = &rb.gameObject();
    record->proxy.id = rb.id_;
    record->proxy.body = record.get();
    record->depth = depthOf(rb.gameObject());
    rb.record_ = record.get();
    // Colliders below this object may now belong to it.
    for (auto& c : colliders_) {
        if (c->component && c->component->attachedRigidbody() == &rb) c->placementDirty = true;
    }
    bodies_.push_back(std::move(record));
    writeOrderDirty_ = true;
    markDirty();
}

void WorldImpl::removeBody(Rigidbody& rb) {
    BodyRecord* r = rb.record_;
    if (!r) return;
    restoreSimulatedPose(*r);
    rb.record_ = nullptr;
    r->component = nullptr;
    r->removePending = true;
    r->proxy.removed = true;
    markDirty();
    flush();
}

void WorldImpl::bodySettingsChanged(Rigidbody& rb, bool massChanged) {
    BodyRecord* r = rb.record_;
    if (!r) return;
    (void)massChanged;  // inertia follows the mass in applyBodySettings
    r->settingsDirty = true;
    markDirty();
}

void WorldImpl::addCollider(Collider& c) {
    if (c.record_) return;
    if (c.id_ == 0) c.id_ = nextId();
    auto record = std::make_unique<ColliderRecord>();
    record->component = &c;
    record->object = &c.gameObject();
    record->proxy.id = c.id_;
    record->proxy.colliders = {record.get()};
    c.record_ = record.get();
    colliders_.push_back(std::move(record));
    markDirty();
}

void WorldImpl::removeCollider(Collider& c) {
    ColliderRecord* r = c.record_;
    if (!r) return;
    c.record_ = nullptr;
    r->component = nullptr;
    r->removePending = true;
    r->proxy.removed = true;
    markDirty();
    flush();
}

void WorldImpl::colliderChanged(Collider& c) {
    if (!c.record_) return;
    c.record_->placementDirty = true;
    filtersDirty_ = true;
    markDirty();
}

void WorldImpl::addJoint(Joint& j) {
    if (j.record_) return;
    auto record = std::make_unique<JointRecord>();
    record->component = &j;
    j.record_ = record.get();
    joints_.push_back(std::move(record));
    markDirty();
}

void WorldImpl::removeJoint(Joint& j) {
    JointRecord* r = j.record_;
    if (!r) return;
    j.record_ = nullptr;
    r->component = nullptr;
    r->removePending = true;
    markDirty();
    flush();
}

BodyRecord* WorldImpl::liveBody(const Rigidbody& rb) {
    BodyRecord* r = rb.record_;
    if (!r) return nullptr;
    if (!r->inWorld || r->shapeDirty || r->settingsDirty) flush();
    return r->inWorld ? r : nullptr;
}

size_t WorldImpl::jointCount() const {
    return static_cast<size_t>(std::count_if(joints_.begin(), joints_.end(),
                                             [](const auto& j) { return j->constraint != nullptr; }));
}

Vec3 WorldImpl::gravity() const { return toVec3(world_->getGravity()); }
void WorldImpl::setGravity(const Vec3& g) { world_->setGravity(toBt(g)); }

// --- Filtering --------------------------------------------------------------------------

bool WorldImpl::shouldCollide(const ProxyInfo& a, const ProxyInfo& b) const {
    if (a.removed || b.removed) return false;
    if (a.body && a.body == b.body) return false;  // parts of one body never touch
    if (a.trigger || b.trigger) {
        if (a.motion == Motion::Static && b.motion == Motion::Static) return false;
    } else if (a.motion != Motion::Dynamic && b.motion != Motion::Dynamic) {
        return false;  // nothing would move
    }
    if (!layers_.collides(a.layer, b.layer)) return false;
    if (!ignoredPairs_.empty()) {
        for (const ColliderRecord* ca : a.colliders) {
            for (const ColliderRecord* cb : b.colliders) {
                if (ignoredPairs_.count(pairKey(ca->proxy.id, cb->proxy.id))) return false;
            }
        }
    }
    return true;
}

void WorldImpl::ignorePair(const Collider& a, const Collider& b, bool ignore) {
    // Ids are handed out on first use, so colliders not yet in the world can be paired.
    auto& ma = const_cast<Collider&>(a);
    auto& mb = const_cast<Collider&>(b);
    if (ma.id_ == 0) ma.id_ = nextId();
    if (mb.id_ == 0) mb.id_ = nextId();
    const std::uint64_t key = pairKey(a.id_, b.id_);
    const bool changed = ignore ? ignoredPairs_.insert(key).second : ignoredPairs_.erase(key) > 0;
    if (changed) layersChanged();
}

bool WorldImpl::pairIgnored(const Collider& a, const Collider& b) const {
    if (a.id_ == 0 || b.id_ == 0) return false;
    return ignoredPairs_.count(pairKey(a.id_, b.id_)) > 0;
}

// --- flush --------------------------------------------------------------------------------

void WorldImpl::flush() {
    if (locked_ || flushing_ || !dirty_) return;
    // What is built now reads the Transforms: they must hold the simulated poses.
    restoreSimulatedPoses();
    flushing_ = true;
    dirty_ = false;
    applyRemovals();
    resolvePlacements();
    for (auto& b : bodies_) {
        if (b->shapeDirty) {
            buildBody(*b);
        } else if (b->settingsDirty) {
            applyBodySettings(*b);
        }
    }
    for (auto& j : joints_) {
        if (!j->constraint) buildJoint(*j);
    }
    if (filtersDirty_) readdAll();
    flushing_ = false;
}

void WorldImpl::applyRemovals() {
    for (auto& j : joints_) {
        if (j->removePending) destroyJointConstraint(*j);
    }
    std::erase_if(joints_, [](const auto& j) { return j->removePending; });

    for (auto& c : colliders_) {
        if (c->removePending) detachCollider(*c);
    }
    std::erase_if(colliders_, [](const auto& c) { return c->removePending; });

    bool anyBody = false;
    for (auto& b : bodies_) {
        if (!b->removePending) continue;
        anyBody = true;
        for (auto& j : joints_) {
            if (j->own == b.get() || j->connected == b.get()) destroyJointConstraint(*j);
        }
        for (auto& c : colliders_) {
            if (c->body == b.get()) {
                detachCollider(*c);
                c->placementDirty = true;
            }
        }
        if (b->inWorld) removeFromWorld(*b);
    }
    if (anyBody) {
        std::erase_if(bodies_, [](const auto& b) { return b->removePending; });
        writeOrderDirty_ = true;
    }
}

void WorldImpl::detachCollider(ColliderRecord& c) {
    contacts_.forget(&c);
    if (c.body && !c.lone) {
        std::erase(c.body->solids, &c);
        c.body->shapeDirty = true;
    }
    if (c.lone) {
        if (c.inWorld) removeFromWorld(c);
        c.lone.reset();
        c.shape.clear();
    }
    c.body = nullptr;
}

void WorldImpl::resolvePlacements() {
    for (auto& c : colliders_) {
        if (!c->placementDirty || !c->component) continue;
        c->placementDirty = false;
        detachCollider(*c);
        Rigidbody* rb = c->component->attachedRigidbody();
        BodyRecord* target = rb ? rb->record_ : nullptr;
        if (rb && !target) continue;  // its body is not in the world: neither is it
        c->body = target;
        if (target && !c->component->isTrigger()) {
            auto& solids = target->solids;
            auto at = std::lower_bound(solids.begin(), solids.end(), c.get(), [](const ColliderRecord* x, const ColliderRecord* y) {
                return x->proxy.id < y->proxy.id;
            });
            solids.insert(at, c.get());
            target->shapeDirty = true;
        } else {
            buildLone(*c);
        }
    }
}

void WorldImpl::readdAll() {
    filtersDirty_ = false;
    btCollisionObjectArray& all = world_->getCollisionObjectArray();
    std::vector<btCollisionObject*> objects(all.size());
    for (int i = 0; i < all.size(); ++i) objects[static_cast<size_t>(i)] = all[i];
    for (btCollisionObject* o : objects) {
        if (btRigidBody* rb = btRigidBody::upcast(o)) {
            world_->removeRigidBody(rb);
        } else {
            world_->removeCollisionObject(o);
        }
    }
    for (btCollisionObject* o : objects) {
        if (btRigidBody* rb = btRigidBody::upcast(o)) {
            world_->addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        } else {
            world_->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
    }
}

void WorldImpl::addToWorld(BodyRecord& r) {
    world_->addRigidBody(r.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    r.inWorld = true;
}

void WorldImpl::removeFromWorld(BodyRecord& r) {
    world_->removeRigidBody(r.body.get());
    r.inWorld = false;
}

void WorldImpl::addToWorld(ColliderRecord& r) {
    world_->addCollisionObject(r.lone.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    r.inWorld = true;
}

void WorldImpl::removeFromWorld(ColliderRecord& r) {
    world_->removeCollisionObject(r.lone.get());
    r.inWorld = false;
}

// --- The step --------------------------------------------------------------------------------

void WorldImpl::step(Engine& engine, float dt) {
    (void)engine;
    flush();
    pushTransforms();
    driveServos(dt);
    if (filtersDirty_) readdAll();
    world_->stepSimulation(dt, 1, dt);
    ++steps_;
    writeBack();
    contacts_.update(*dispatcher_);
    locked_ = true;
    dispatchContacts();
    locked_ = false;
    flush();
}

void WorldImpl::capAngularVelocity(BodyRecord& r) const {
    const float cap = r.component ? r.component->maxAngularVelocity() : 0.0f;
    const btVector3 w = r.body->getAngularVelocity();
    const float w2 = w.length2();
    if (cap >= 0.0f && w2 > cap * cap) r.body->setAngularVelocity(w * (cap / std::sqrt(w2)));
}

void WorldImpl::pushTransforms() {
    for (auto& b : bodies_) {
        BodyRecord& r = *b;
        if (!r.inWorld || !r.component) continue;
        if (r.object->layer() != r.proxy.layer) {
            r.proxy.layer = r.object->layer();
            filtersDirty_ = true;
        }
        if (r.watch.changed()) {
            const Transform& t = r.object->transform();
            const Pose pose{t.position(), t.rotation()};
            if (r.component->isKinematic()) {
                // Only the current pose: Bullet derives the push velocity from the last one.
                r.body->setWorldTransform(toBt(pose * Pose{r.centerOfMass, kIdentityQuat}));
            } else {
                teleport(r, pose);
            }
            r.watch.snapshot(t);
        }
        if (!r.component->isKinematic()) {
            capAngularVelocity(r);
            r.stepFrom = toPose(r.body->getWorldTransform()) * Pose{-r.centerOfMass, kIdentityQuat};
        }
        r.linearBefore = r.body->getLinearVelocity();
        r.angularBefore = r.body->getAngularVelocity();
    }
    for (auto& c : colliders_) {
        ColliderRecord& r = *c;
        if (!r.inWorld || !r.component) continue;
        if (r.object->layer() != r.proxy.layer) {
            r.proxy.layer = r.object->layer();
            filtersDirty_ = true;
        }
        syncLone(r, false);
    }
}

void WorldImpl::teleport(BodyRecord& r, const Pose& objectPose) {
    const btTransform t = toBt(objectPose * Pose{r.centerOfMass, kIdentityQuat});
    r.body->setWorldTransform(t);
    r.body->setInterpolationWorldTransform(t);
    r.body->activate(true);
    r.drawnStep = 0;  // drawn where it was put, not on the way from where it was
    world_->updateSingleAabb(r.body.get());
}

void WorldImpl::moveBody(BodyRecord& r, const Pose& objectPose) {
    Transform& t = r.object->transform();
    t.setPositionAndRotation(objectPose.position, objectPose.rotation);
    teleport(r, Pose{t.position(), t.rotation()});
    r.watch.snapshot(t);
}

const std::vector<BodyRecord*>& WorldImpl::parentsFirst() {
    if (writeOrderDirty_) {
        writeOrder_.clear();
        for (auto& b : bodies_) writeOrder_.push_back(b.get());
        std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                         [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
        writeOrderDirty_ = false;
    }
    return writeOrder_;
}

void WorldImpl::writeBack() {
    // Bodies usually share a parent that does not move (a bike's root): its
    // world pose is worked out once per parent, not once per body.
    const Transform* parent = nullptr;
    Pose parentPose;
    Vec3 parentScale(1.0f);
    for (BodyRecord* r : parentsFirst()) {
        if (!r->inWorld || !r->component || r->component->isKinematic()) continue;
        btRigidBody& body = *r->body;
        if (!body.isActive()) continue;  // asleep: it has not moved
        // Frozen axes stay exactly still, whatever the solver's rounding.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        capAngularVelocity(*r);
        const Pose pose = toPose(body.getWorldTransform()) * Pose{-r->centerOfMass, kIdentityQuat};
        r->stepTo = pose;
        r->drawnStep = steps_;
        Transform& t = r->object->transform();
        if (!t.parent()) {
            t.setLocalPosition(pose.position);
            t.setLocalRotation(pose.rotation);
        } else {
            if (t.parent() != parent) {
                parent = t.parent();
                parentPose = Pose{parent->position(), parent->rotation()};
                parentScale = parent->lossyScale();
            }
            const Pose local = parentPose.inverse() * pose;
            t.setLocalPosition(local.position / parentScale);
            t.setLocalRotation(local.rotation);
        }
        r->watch.snapshot(t);
    }
}

}  // namespace sl::detail
