// Keeping wheel contacts honest. Bullet keeps a contact point from step to step
// while both surfaces still meet there, stuck to the material of each. On a
// rolling wheel the kept point rides up the rim behind the axle long before it
// is dropped (rolling barely separates the two material points), and the
// ground's upright push at that point turns the wheel further: a bike left
// standing starts to creep, faster and faster. Between finding contacts and
// solving them, each point on a cylinder is moved back onto the line through
// its axle along the contact normal, on the wheel and on the ground alike, so
// the push always passes through the axle as it does on a real tyre. A wheel
// tested as a ball (CylinderCollider::roundInPlane) gets the same: its point
// goes back to the ball's surface straight along the normal from the centre.
#include "engine/physics/detail/WheelContacts.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace sl::detail {

namespace {

const btCylinderShape* wheelShape(const btCollisionObject* o) {
    const btCollisionShape* shape = o->getCollisionShape();
    return shape->getShapeType() == CYLINDER_SHAPE_PROXYTYPE ? static_cast<const btCylinderShape*>(shape) : nullptr;
}

const btSphereShape* wheelBall(const btCollisionObject* o) {
    const btCollisionShape* shape = o->getCollisionShape();
    return shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE && shape->getUserIndex() == kRoundWheelShape
               ? static_cast<const btSphereShape*>(shape)
               : nullptr;
}

// Shifts the contact by `shift` on both bodies, when it is a small correction.
void moveContact(btManifoldPoint& cp, const btVector3& shift, float radius, const btCollisionObject& wheel,
                 bool wheelIsA, const btCollisionObject& other) {
    if (shift.length2() > 0.01f * radius * radius) return;  // not a point on the tread
    cp.m_positionWorldOnA += shift;
    cp.m_positionWorldOnB += shift;
    const btCollisionObject& a = wheelIsA ? wheel : other;
    const btCollisionObject& b = wheelIsA ? other : wheel;
    cp.m_localPointA = a.getWorldTransform().invXform(cp.m_positionWorldOnA);
    cp.m_localPointB = b.getWorldTransform().invXform(cp.m_positionWorldOnB);
}

void centreOnBall(btManifoldPoint& cp, const btCollisionObject& wheel, const btSphereShape& ball, bool wheelIsA,
                  const btCollisionObject& other) {
    const btVector3 towardsWheel = wheelIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    const btVector3& onWheel = wheelIsA ? cp.m_positionWorldOnA : cp.m_positionWorldOnB;
    const float radius = ball.getRadius();
    moveContact(cp, wheel.getWorldTransform().getOrigin() - towardsWheel * radius - onWheel, radius, wheel, wheelIsA,
                other);
}

void centre(btManifoldPoint& cp, const btCollisionObject& wheel, const btCylinderShape& shape, bool wheelIsA,
            const btCollisionObject& other) {
    const btTransform& t = wheel.getWorldTransform();
    const int up = shape.getUpAxis();
    const btVector3 axis = t.getBasis().getColumn(up);
    const btVector3 towardsWheel = wheelIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    btVector3 across = towardsWheel - axis * towardsWheel.dot(axis);
    if (across.length2() < 0.25f) return;  // pushed along the axle: a side face, leave it
    across.normalize();
    const btVector3& onWheel = wheelIsA ? cp.m_positionWorldOnA : cp.m_positionWorldOnB;
    const float along = (onWheel - t.getOrigin()).dot(axis);
    const float radius = shape.getHalfExtentsWithMargin()[(up + 1) % 3];
    moveContact(cp, t.getOrigin() + axis * along - across * radius - onWheel, radius, wheel, wheelIsA, other);
}

}  // namespace

void keepWheelContactsUnderAxles(btCollisionDispatcher& dispatcher) {
    const int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* b0 = manifold->getBody0();
        const btCollisionObject* b1 = manifold->getBody1();
        const btCylinderShape* s0 = wheelShape(b0);
        const btCylinderShape* s1 = wheelShape(b1);
        const btSphereShape* ball0 = wheelBall(b0);
        const btSphereShape* ball1 = wheelBall(b1);
        if (!s0 && !s1 && !ball0 && !ball1) continue;
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            btManifoldPoint& cp = manifold->getContactPoint(i);
            if (s0) centre(cp, *b0, *s0, true, *b1);
            if (s1) centre(cp, *b1, *s1, false, *b0);
            if (ball0) centreOnBall(cp, *b0, *ball0, true, *b1);
            if (ball1) centreOnBall(cp, *b1, *ball1, false, *b0);
        }
    }
}

}  // namespace sl::detail
