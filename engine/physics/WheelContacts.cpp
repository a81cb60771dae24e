// Keeping wheel contacts honest. Bullet keeps a contact point from step to step
// while both surfaces still meet there, stuck to the material of each. On a
// rolling wheel the kept point rides up the rim behind the axle long before it
// is dropped (rolling barely separates the two material points), and the
// ground's upright push at that point turns the wheel further: a bike left
// standing starts to creep, faster and faster. Between finding contacts and
// solving them, each point on a cylinder is moved back onto the line through
// its axle along the contact normal, on the wheel and on the ground alike, so
// the push always passes through the axle as it does on a real tyre.
#include "engine/physics/detail/WheelContacts.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace sl::detail {

namespace {

const btCylinderShape* wheelShape(const btCollisionObject* o) {
    const btCollisionShape* shape = o->getCollisionShape();
    return shape->getShapeType() == CYLINDER_SHAPE_PROXYTYPE ? static_cast<const btCylinderShape*>(shape) : nullptr;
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
    const btVector3 shift = t.getOrigin() + axis * along - across * radius - onWheel;
    if (shift.length2() > 0.01f * radius * radius) return;  // not a point on the tread
    cp.m_positionWorldOnA += shift;
    cp.m_positionWorldOnB += shift;
    const btCollisionObject& a = wheelIsA ? wheel : other;
    const btCollisionObject& b = wheelIsA ? other : wheel;
    cp.m_localPointA = a.getWorldTransform().invXform(cp.m_positionWorldOnA);
    cp.m_localPointB = b.getWorldTransform().invXform(cp.m_positionWorldOnB);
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
        if (!s0 && !s1) continue;
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            btManifoldPoint& cp = manifold->getContactPoint(i);
            if (s0) centre(cp, *b0, *s0, true, *b1);
            if (s1) centre(cp, *b1, *s1, false, *b0);
        }
    }
}

}  // namespace sl::detail
