// Building bodies and lone colliders from their components: shapes, centre of
// mass, inertia, and the settings that map onto Bullet's flags and factors.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ShapeFactory.h"
#include "engine/physics/detail/WheelContacts.h"
#include "engine/physics/detail/WorldImpl.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

namespace sl::detail {

namespace {

constexpr float kMinMass = 1e-4f;

Pose worldPose(const GameObject& o) { return {o.transform().position(), o.transform().rotation()}; }

btVector3 factorsFor(RigidbodyConstraints c, bool rotation) {
    using RC = RigidbodyConstraints;
    if (rotation) {
        return btVector3(hasAny(c, RC::FreezeRotationX) ? 0.0f : 1.0f, hasAny(c, RC::FreezeRotationY) ? 0.0f : 1.0f,
                         hasAny(c, RC::FreezeRotationZ) ? 0.0f : 1.0f);
    }
    return btVector3(hasAny(c, RC::FreezePositionX) ? 0.0f : 1.0f, hasAny(c, RC::FreezePositionY) ? 0.0f : 1.0f,
                     hasAny(c, RC::FreezePositionZ) ? 0.0f : 1.0f);
}

// Whether a body so held may only turn about world `axis` (0 x, 1 y, 2 z) and
// may not slide along it: a wheel on that axle stays in its plane.
bool heldToPlaneAcross(RigidbodyConstraints c, int axis) {
    using RC = RigidbodyConstraints;
    const RC position[3] = {RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ};
    const RC rotation[3] = {RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ};
    return hasAll(c, position[axis] | rotation[(axis + 1) % 3] | rotation[(axis + 2) % 3]);
}

// The world axis a round-in-plane cylinder rolls about, or -1 when it is not
// held in a plane (or its own axis is not one of the world's).
int wheelPlaneAxis(const ColliderShape& s, const Quat& worldRotation, RigidbodyConstraints c) {
    if (s.kind != ColliderShape::Kind::Cylinder || !s.roundInPlane) return -1;
    const Vec3 local = s.axis == ShapeAxis::X ? Vec3(1, 0, 0) : s.axis == ShapeAxis::Y ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    const Vec3 axle = worldRotation * local;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(axle[axis]) > 0.9998f) return heldToPlaneAcross(c, axis) ? axis : -1;
    }
    return -1;
}

// One solid part of a body's shape, placed in the body object's frame.
struct Part {
    ColliderRecord* collider;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> massShape;  // when the shape tested is not the one that weighs
    Pose pose;        // where the shape's origin sits
    Vec3 massCentre;  // where its volume is centred
    float volume;
};

}  // namespace

void WorldImpl::buildBody(BodyRecord& r) {
    if (!r.component) return;
    const bool hadBody = r.body != nullptr;
    if (r.inWorld) removeFromWorld(r);
    // Joints hold frames relative to the centre of mass, which may move: they are rebuilt.
    for (auto& j : joints_) {
        if (j->constraint && (j->own == &r || j->connected == &r)) destroyJointConstraint(*j);
    }
    r.shape.clear();
    r.shapeDirty = false;

    const Pose objectPose = worldPose(*r.object);
    const Pose toObject = objectPose.inverse();
    std::vector<Part> parts;
    r.roundWheels = false;
    for (ColliderRecord* c : r.solids) {
        const ColliderShape desc = c->component->shape();
        const Vec3 scale = c->object->transform().lossyScale();
        auto shape = buildShape(desc, scale, true, r.shape, c->object->name().c_str());
        if (!shape) continue;
        Pose pose = toObject * worldPose(*c->object);
        pose.position += pose.rotation * (desc.center * scale);
        const Vec3 massCentre = pose.apply(shapeCentroid(desc, scale));
        std::unique_ptr<btCollisionShape> massShape;
        if (wheelPlaneAxis(desc, objectPose.rotation * pose.rotation, r.component->constraints()) >= 0) {
            ColliderShape ball = desc;
            ball.kind = ColliderShape::Kind::Sphere;
            ball.radius = desc.radius * std::max({scale.x, scale.y, scale.z});
            massShape = std::move(shape);
            shape = buildShape(ball, Vec3(1.0f), true, r.shape, c->object->name().c_str());
            shape->setUserIndex(kRoundWheelShape);
            r.roundWheels = true;
        }
        parts.push_back({c, std::move(shape), std::move(massShape), pose, massCentre, shapeVolume(desc, scale)});
    }

    // Centre of mass: asked for, or the volume-weighted centre of the parts.
    Vec3 com(0.0f);
    if (auto asked = r.component->centerOfMass_) {
        com = *asked;
    } else if (!parts.empty()) {
        float total = 0.0f;
        for (const Part& p : parts) total += p.volume;
        for (const Part& p : parts) {
            com += p.massCentre * (total > 0.0f ? p.volume / total : 1.0f / static_cast<float>(parts.size()));
        }
    }
    r.centerOfMass = com;

    // Inertia per kilogram: the parts' own inertia moved to the centre of mass.
    float totalVolume = 0.0f;
    for (const Part& p : parts) totalVolume += p.volume;
    Mat3 inertia(0.0f);
    for (const Part& p : parts) {
        const float share = totalVolume > 0.0f ? p.volume / totalVolume : 1.0f / static_cast<float>(parts.size());
        btVector3 local;
        (p.massShape ? p.massShape : p.shape)->calculateLocalInertia(share, local);
        const Mat3 rot = glm::mat3_cast(p.pose.rotation);
        Mat3 own(0.0f);
        own[0][0] = local.x();
        own[1][1] = local.y();
        own[2][2] = local.z();
        const Vec3 d = p.massCentre - com;
        const Mat3 shift = share * (glm::dot(d, d) * Mat3(1.0f) - glm::outerProduct(d, d));
        inertia += rot * own * glm::transpose(rot) + shift;
    }
    r.unitInertia = parts.empty() ? Vec3(0.004f) : Vec3(inertia[0][0], inertia[1][1], inertia[2][2]);

    r.proxy.colliders.clear();
    const bool single = parts.size() == 1 && glm::length(parts[0].pose.position - com) < 1e-6f &&
                        std::abs(std::abs(parts[0].pose.rotation.w) - 1.0f) < 1e-6f;
    if (parts.empty()) {
        r.shape.root = std::make_unique<btEmptyShape>();
        r.proxy.compound = false;
    } else if (single) {
        r.shape.root = std::move(parts[0].shape);
        r.proxy.colliders.push_back(parts[0].collider);
        r.proxy.compound = false;
    } else {
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
        for (Part& p : parts) {
            compound->addChildShape(toBt(Pose{p.pose.position - com, p.pose.rotation}), p.shape.get());
            r.proxy.colliders.push_back(p.collider);
            r.shape.parts.push_back(std::move(p.shape));
        }
        r.shape.root = std::move(compound);
        r.proxy.compound = true;
    }

    if (!hadBody) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, r.shape.root.get());
        r.body = std::make_unique<btRigidBody>(info);
        r.body->setUserPointer(&r.proxy);
    } else {
        r.body->setCollisionShape(r.shape.root.get());
    }
    const btTransform t = toBt(objectPose * Pose{com, kIdentityQuat});
    r.body->setWorldTransform(t);
    r.body->setInterpolationWorldTransform(t);
    r.proxy.layer = r.object->layer();
    r.settingsDirty = true;
    applyBodySettings(r);
    if (!hadBody && !r.component->isKinematic()) {
        r.body->setLinearVelocity(toBt(r.component->pendingVelocity_) * r.body->getLinearFactor());
        r.body->setAngularVelocity(toBt(r.component->pendingAngularVelocity_) * r.body->getAngularFactor());
    }
    if (!r.inWorld) addToWorld(r);
    r.watch.snapshot(r.object->transform());
    markFollowers(r);
}

void WorldImpl::applyBodySettings(BodyRecord& r) {
    if (!r.component || !r.body) return;
    r.settingsDirty = false;
    const Rigidbody& rb = *r.component;
    btRigidBody& body = *r.body;
    const bool kinematic = rb.isKinematic();
    const float mass = std::max(kMinMass, rb.mass());
    if (kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // A kinematic body is not static: it stays in the moving list so Bullet
        // derives a push velocity from its moves.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        r.proxy.motion = Motion::Kinematic;
    } else {
        const Vec3 inertia = rb.inertia_ ? *rb.inertia_ : r.unitInertia * mass;
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(mass, toBt(inertia));
        if (rb.neverSleep()) {
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);
        }
        body.activate(true);
        r.proxy.motion = Motion::Dynamic;
    }
    body.updateInertiaTensor();
    body.setDamping(std::clamp(rb.drag(), 0.0f, 1.0f), std::clamp(rb.angularDrag(), 0.0f, 1.0f));
    body.setLinearFactor(factorsFor(rb.constraints(), false));
    body.setAngularFactor(factorsFor(rb.constraints(), true));
    // No gyroscopic term: frozen rotation axes must stay frozen.
    int flags = body.getFlags() & ~(BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                                    BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    if (rb.useGravity() && !kinematic) {
        body.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world_->getGravity());
    } else {
        body.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    if (rb.continuousCollision() && r.shape.root) {
        btVector3 lo, hi;
        r.shape.root->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        const float smallest = std::min({size.x(), size.y(), size.z()});
        // Sweep whenever a step moves it more than a couple of centimetres, so
        // a landing never sinks in deep enough to be thrown out sideways.
        body.setCcdMotionThreshold(std::min(0.02f, 0.5f * smallest));
        body.setCcdSweptSphereRadius(0.45f * smallest);  // just inside the shape
    } else {
        body.setCcdMotionThreshold(0.0f);
    }
    if (!r.solids.empty() && r.solids.front()->component) {
        body.setFriction(r.solids.front()->component->friction);
        body.setRestitution(r.solids.front()->component->restitution);
    }
    if (kinematic != r.wasKinematic) {
        r.wasKinematic = kinematic;
        if (kinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        // Bullet sorts bodies into moving and fixed lists when they are added.
        if (r.inWorld) {
            removeFromWorld(r);
            addToWorld(r);
        }
        markFollowers(r);
        filtersDirty_ = true;
    }
}

void WorldImpl::markFollowers(const BodyRecord& r) {
    for (auto& c : colliders_) {
        if (c->body == &r && c->lone) {
            c->proxy.motion = r.proxy.motion;
            filtersDirty_ = true;
        }
    }
}

void WorldImpl::buildLone(ColliderRecord& r) {
    const Collider& c = *r.component;
    const ColliderShape desc = c.shape();
    const Vec3 scale = r.object->transform().lossyScale();
    r.shape.clear();
    r.shape.root = buildShape(desc, scale, false, r.shape, r.object->name().c_str());
    if (!r.shape.root) return;
    r.lone = std::make_unique<btCollisionObject>();
    r.lone->setCollisionShape(r.shape.root.get());
    r.lone->setUserPointer(&r.proxy);
    r.lone->setFriction(c.friction);
    r.lone->setRestitution(c.restitution);
    int flags = 0;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (r.shape.meshEdges) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;  // edge smoothing
    if (r.body) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        r.lone->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Asleep, so the world does not refresh its box every step: it is
        // refreshed by hand when the collider moves (syncLone). Moving bodies
        // still meet it: a pair is tested when either side is awake.
        r.lone->forceActivationState(ISLAND_SLEEPING);
    }
    r.lone->setCollisionFlags(flags);
    r.proxy.trigger = c.isTrigger();
    r.proxy.compound = false;
    r.proxy.body = r.body;
    r.proxy.motion = r.body ? r.body->proxy.motion : Motion::Static;
    r.proxy.layer = r.object->layer();
    syncLone(r, true);
    addToWorld(r);
}

void WorldImpl::syncLone(ColliderRecord& r, bool force) {
    if (!r.lone) return;
    if (!force && !r.watch.changed()) return;
    const Transform& t = r.object->transform();
    Pose pose{t.position(), t.rotation()};
    pose.position += pose.rotation * (r.component->center() * t.lossyScale());
    r.lone->setWorldTransform(toBt(pose));
    r.lone->setInterpolationWorldTransform(toBt(pose));
    if (r.inWorld) world_->updateSingleAabb(r.lone.get());
    r.watch.snapshot(t);
}

void WorldImpl::bodyConstraintsChanged(Rigidbody& rb) {
    BodyRecord* r = rb.record_;
    if (!r || !r->body) return;
    bool round = false;
    for (const ColliderRecord* c : r->solids) {
        if (!c->component) continue;
        const Quat partRotation = c->object->transform().rotation();
        round = round || wheelPlaneAxis(c->component->shape(), partRotation, rb.constraints()) >= 0;
    }
    if (round == r->roundWheels) return;  // a wheel locked and unlocked stays what it was
    r->shapeDirty = true;
    markDirty();
}

}  // namespace sl::detail
