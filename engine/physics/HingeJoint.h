// A hinge: the two bodies keep the anchor together and turn only about `axis`
// (local to this object). The angle is this body's turn relative to the
// connected body since the joint entered the world, in degrees, positive
// counter-clockwise about the axis. Optional limits and a spring towards a
// target angle (the bike's swing arm rides on one), or a servo that holds a
// pose against a limited torque (the rider's spine and neck).
#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/JointSettings.h"

namespace sl {

class HingeJoint : public Joint {
public:
    Vec3 axis{0.0f, 0.0f, 1.0f};

    bool useLimits() const { return useLimits_; }
    const JointLimits& limits() const { return limits_; }
    void setLimits(const JointLimits& limits);  // also turns limits on
    void setUseLimits(bool use);

    // Whether the hinge uses a spring is fixed when it enters the world; the
    // spring's numbers can change at any time.
    bool useSpring = false;
    const JointSpring& spring() const { return spring_; }
    void setSpring(const JointSpring& spring);

    // Used when the hinge has no spring.
    const JointServo& servo() const { return servo_; }
    void setServo(const JointServo& servo);

    // Degrees, and degrees per second.
    float angle() const;
    float velocity() const;

private:
    friend class detail::WorldImpl;
    bool useLimits_ = false;
    JointLimits limits_;
    JointSpring spring_;
    JointServo servo_;
};

}  // namespace sl
