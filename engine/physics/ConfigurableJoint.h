// A joint whose six motions (three slides, three turns) are each locked,
// limited or free, with springs that drive the slides towards `targetPosition`
// and the turns back to the pose the joint entered the world with. The joint
// frame has x along `axis` and y along `secondaryAxis` (both local to this
// object); `targetPosition` is where this body's anchor should sit relative to
// the connected anchor, in that frame as carried by the connected body. The
// rider's hips hang on one, so moving its target moves the rider's posture; the
// bike's front fork slides on one.
#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/JointSettings.h"

namespace sl {

class ConfigurableJoint : public Joint {
public:
    Vec3 axis{1.0f, 0.0f, 0.0f};
    Vec3 secondaryAxis{0.0f, 1.0f, 0.0f};

    // Read when the joint enters the world.
    JointMotion xMotion = JointMotion::Locked;
    JointMotion yMotion = JointMotion::Locked;
    JointMotion zMotion = JointMotion::Locked;
    JointMotion angularXMotion = JointMotion::Locked;
    JointMotion angularYMotion = JointMotion::Locked;
    JointMotion angularZMotion = JointMotion::Locked;
    float linearLimit = 0.0f;                 // metres either side, for Limited slides
    JointLimits angularXLimit{-30.0f, 30.0f}; // degrees, for Limited turns
    JointLimits angularYLimit{-30.0f, 30.0f};
    JointLimits angularZLimit{-30.0f, 30.0f};

    // Drives; read when the joint enters the world and on setDrives().
    JointDrive xDrive, yDrive, zDrive;
    JointDrive angularDrive;  // all three turns
    void setDrives();

    const Vec3& targetPosition() const { return targetPosition_; }
    void setTargetPosition(const Vec3& target);

    // Where this body's anchor sits relative to the connected anchor now, in the
    // joint frame (what targetPosition asks for).
    Vec3 currentPosition() const;

private:
    friend class detail::WorldImpl;
    Vec3 targetPosition_{0.0f};
};

}  // namespace sl
