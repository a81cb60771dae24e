// Plain settings shared by the joint components: limits, springs and drives.
// Angles in degrees, lengths in metres; spring constants in newtons per metre
// (linear) or newton-metres per radian (angular), dampers per unit speed.
#pragma once

namespace sl {

struct JointLimits {
    float min = 0.0f;  // degrees
    float max = 0.0f;  // degrees
};

// Pulls a hinge towards `targetPosition` degrees.
struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;
};

// Turns a hinge towards `targetAngle` degrees, closing `rate` of the gap per
// second with at most `maxTorque` newton-metres: muscle tone rather than a
// spring, solved with the joint so it never rings. Zero torque: no servo.
struct JointServo {
    float targetAngle = 0.0f;
    float rate = 10.0f;
    float maxTorque = 0.0f;
    bool active() const { return maxTorque > 0.0f && rate > 0.0f; }
};

// A spring that drives one axis of a configurable joint towards its target.
// A zero spring and damper mean the axis is not driven.
struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    bool active() const { return positionSpring > 0.0f || positionDamper > 0.0f; }
};

enum class JointMotion { Locked, Limited, Free };

}  // namespace sl
